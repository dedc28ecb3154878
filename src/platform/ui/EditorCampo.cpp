#include "platform/ui/EditorCampo.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>
#include <algorithm>

#include "platform/db/Campo.h"

namespace rh::ui {

namespace {
constexpr int kSemLimite = 32767;  // QLineEdit's own default

QString soDigitos(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

// Digits and the pattern's punctuation (and blanks), at most as many digits
// as the pattern has: letters cannot be typed or pasted.
class ValidadorDigitos : public QValidator {
public:
    ValidadorDigitos(const QString& padrao, QObject* parent)
        : QValidator(parent), m_quantidade(int(padrao.count(QLatin1Char('#')))) {
        for (const QChar c : padrao)
            if (c != u'#' && !m_pontuacao.contains(c)) m_pontuacao += c;
        m_pontuacao += QLatin1Char(' ');
    }
    State validate(QString& entrada, int&) const override {
        int digitos = 0;
        for (const QChar c : entrada) {
            if (c >= u'0' && c <= u'9')
                ++digitos;
            else if (!m_pontuacao.contains(c))
                return Invalid;
        }
        return digitos <= m_quantidade ? Acceptable : Invalid;
    }

private:
    int m_quantidade;
    QString m_pontuacao;
};

}  // namespace

EditorCampo::EditorCampo(Dialogos& dialogos, QWidget* parent)
    : QLineEdit(parent), EditorVinculado(static_cast<QWidget&>(*this), dialogos) {
    setReadOnly(true);
    connect(this, &QLineEdit::textEdited, this, [this] { marcarPendente(); });
}

void EditorCampo::defineOpcoes(Opcoes opcoes) {
    m_opcoes = std::move(opcoes);
    delete validator();
    if (!m_opcoes.digitos.padrao.isEmpty())
        setValidator(new ValidadorDigitos(m_opcoes.digitos.padrao, this));
    else if (m_opcoes.caixa != Caixa::Normal || m_opcoes.somenteDigitos)
        setValidator(new ValidadorTexto(m_opcoes.caixa, m_opcoes.somenteDigitos, this));
    else
        setValidator(nullptr);
    aplicarLimite(campo(), text());
}

void EditorCampo::aplicarLimite(const db::Campo* campo, const QString& mostrado) {
    int limite = kSemLimite;
    if (campo && campo->ehTexto() && campo->tamanho() > 0) limite = campo->tamanho();
    if (m_opcoes.limite > 0) limite = std::min(limite, m_opcoes.limite);
    // Typed with its punctuation, the value is longer than the column.
    if (!m_opcoes.digitos.padrao.isEmpty()) limite = int(m_opcoes.digitos.padrao.size());
    // A stored value longer than the limit is shown whole, never cut.
    setMaxLength(std::max(limite, int(mostrado.size())));
}

QString EditorCampo::formatarDigitos(const QString& valor) const {
    const QString& padrao = m_opcoes.digitos.padrao;
    if (padrao.isEmpty() || valor.size() != m_opcoes.digitos.quantidade() ||
        soDigitos(valor) != valor)
        return valor;
    QString r;
    int i = 0;
    for (const QChar c : padrao) r += c == u'#' ? valor.at(i++) : c;
    return r;
}

void EditorCampo::mostrarValor(const db::Campo* campo) {
    // While editing the user sees the value as it is typed (1234,5); else
    // with the field's display format (1.234,50).
    const QString mostrado =
        !campo ? QString() : formatarDigitos(editavel() ? textoDeEdicao(*campo) : campo->texto());
    aplicarLimite(campo, mostrado);
    // The case rule converts what the user types, not what is stored: past
    // the validator, the box shows the value exactly.
    QValidator* regra = const_cast<QValidator*>(validator());
    setValidator(nullptr);
    setText(mostrado);
    setValidator(regra);
    setCursorPosition(0);
}

void EditorCampo::aplicarEditavel(bool editavel) {
    setReadOnly(!editavel);
}

QVariant EditorCampo::valorDigitado(QString& recusa) const {
    // A cleared edit is a null value, for every type.
    if (text().isEmpty()) return {};
    if (!m_opcoes.digitos.padrao.isEmpty()) {
        const QString digitos = soDigitos(text());
        if (digitos.isEmpty()) return {};
        if (digitos.size() != m_opcoes.digitos.quantidade()) {
            recusa =
                !m_opcoes.digitos.recusa.isEmpty()
                    ? m_opcoes.digitos.recusa
                    : QStringLiteral("Informe os %1 dígitos.").arg(m_opcoes.digitos.quantidade());
            return {};
        }
        return digitos;
    }
    const db::Campo* c = campo();
    if (c && c->ehTexto() && c->tamanho() > 0) return text().left(c->tamanho());
    return text();
}

void EditorCampo::focusOutEvent(QFocusEvent* evento) {
    aoPerderFoco(evento->reason());
    QLineEdit::focusOutEvent(evento);
}

void EditorCampo::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) gravarPendente();
    QLineEdit::keyPressEvent(evento);
}

}  // namespace rh::ui
