/*
 * Helpers shared by the registration windows: an e-mail shape check, accent removal, a
 * Yes/No/Cancel question and the required-fields check that builds and shows one warning.
 */
#include "framework/biblioteca/U_Biblioteca.h"

#include "platform/db/Dataset.h"

namespace rh::framework {

bool ValidaEmail(const QString& texto) {
    const QString email = texto.trimmed();
    const int arroba = email.indexOf(QLatin1Char('@'));
    if (arroba < 0) return false;
    for (const QChar proibido : {QLatin1Char(' '), QLatin1Char(','), QLatin1Char('$')})
        if (email.contains(proibido)) return false;
    const QString local = email.left(arroba);
    const QString dominio = email.mid(arroba + 1);
    if (local.isEmpty() || dominio.isEmpty() || !dominio.contains(QLatin1Char('.'))) return false;
    return !dominio.endsWith(QLatin1Char('.'));
}

QString SemAcentos(const QString& texto) {
    // The two strings are parallel: the letter at position i of this one becomes the letter at
    // position i of the next. Both must keep the same length and order, 23 lowercase then 23
    // uppercase. For example, "Ação" gives "Acao".
    static const QString acentuadas =
        QStringLiteral("áéíóúàèìòùâêîôûäëïöüãõçÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÄËÏÖÜÃÕÇ");
    static const QString simples = QStringLiteral("aeiouaeiouaeiouaeiouaocAEIOUAEIOUAEIOUAEIOUAOC");
    QString r = texto;
    for (QChar& c : r) {
        const int i = acentuadas.indexOf(c);
        if (i >= 0) c = simples.at(i);
    }
    return r;
}

ui::Dialogos::Resposta MsgConfirma(ui::Dialogos& dialogos, const QString& texto) {
    return dialogos.simNaoCancelar(texto, QStringLiteral("Confirmação"));
}

QString mensagemCamposObrigatorios(const QStringList& rotulos) {
    QString m = QStringLiteral("O(s) campo(s) :\n");
    // For ["Nome", "CPF"] this gives "O(s) campo(s) :\nNome\nCPF\n precisa(m) ser preenchido(s)!".
    for (const QString& r : rotulos) m += r + QLatin1Char('\n');
    return m + QStringLiteral(" precisa(m) ser preenchido(s)!");
}

bool CamposObrigatorios(const db::Dataset& dataset, ui::Dialogos& dialogos) {
    QStringList faltando;
    // Fields are walked in dataset order, so the message lists them in that order.
    for (int i = 0; i < dataset.quantidadeCampos(); ++i) {
        const db::Campo& c = dataset.campo(i);
        if (c.obrigatorio() && c.nulo()) faltando << c.rotulo();
    }
    if (faltando.isEmpty()) return true;
    dialogos.aviso(mensagemCamposObrigatorios(faltando));
    return false;
}

}  // namespace rh::framework
