/*
 * Builds the period-and-activity filter group used by the activity reports. The activity list is
 * queried again from the typed dates whenever the combo gains focus, and the user's pick is kept
 * when it is still listed. condicao() turns the same boxes into an extra where-clause with named
 * parameters for the report's own statement. lerData is the one date reader for both paths, so the
 * list and the report agree on what counts as an empty, valid or invalid date.
 */
#include "reports/declaracoes/GrupoAtividade.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "platform/db/Conexao.h"
#include "platform/ui/ComboLista.h"

namespace rh::reports {

namespace {

// Day, month and two-digit year, each digit required, with underscore as the blank character.
const QString kMascara = QStringLiteral("99/99/99;_");
const QString kTodas = QStringLiteral("<TODAS AS ATIVIDADES NO INTERVALO DE DATA INFORMADO>");

// The pseudo-row first, then the activities by description.
QString sqlAtividades(const db::Dialeto& dialeto, bool comInicio, bool comFim) {
    // The pseudo-row has code -1 and order 0, so it sorts above every real activity, which has
    // order 1. "where 0 = 0" lets each optional date clause begin with "and".
    QString sql = QStringLiteral(
                      "select DESCRATIVIDADE, CODATIVIDADE from (select '%1' DESCRATIVIDADE, -1 "
                      "CODATIVIDADE, 0 ORDEM from DUAL UNION select RA.DESCRATIVIDADE, "
                      "RA.CODATIVIDADE, 1 ORDEM from RECH_ATIVIDADES RA where 0 = 0")
                      .arg(kTodas);
    // A clause is appended only when recarregarAtividades will bind its parameter, so the
    // statement never names an unbound parameter.
    if (comInicio) sql += QStringLiteral(" and RA.DATA >= :DATA_INI");
    if (comFim) sql += QStringLiteral(" and RA.DATA <= :DATA_FIN");
    return sql + QStringLiteral(") S order by ORDEM, ") +
           dialeto.ordemAlfabetica(QStringLiteral("DESCRATIVIDADE"));
}

}  // namespace

GrupoAtividade::GrupoAtividade(db::Conexao& conexao, QWidget* parent)
    : QGroupBox(QStringLiteral("Atividade:"), parent), m_atividades(conexao) {
    auto* form = new QFormLayout(this);
    auto* periodo = new QWidget(this);
    auto* linha = new QHBoxLayout(periodo);
    linha->setContentsMargins(0, 0, 0, 0);
    m_dataInicial = new QLineEdit(periodo);
    m_dataFinal = new QLineEdit(periodo);
    m_dataInicial->setObjectName(QStringLiteral("meDataInicial"));
    m_dataFinal->setObjectName(QStringLiteral("meDataFinal"));
    for (QLineEdit* caixa : {m_dataInicial, m_dataFinal}) {
        caixa->setInputMask(kMascara);
        caixa->setMaximumWidth(80);
    }
    linha->addWidget(m_dataInicial);
    linha->addWidget(new QLabel(QStringLiteral("Até:"), periodo));
    linha->addWidget(m_dataFinal);
    linha->addStretch();
    form->addRow(QStringLiteral("Data de:"), periodo);
    m_atividade = new ui::ComboLista(this);
    m_atividade->setObjectName(QStringLiteral("dblcAtividade"));
    m_atividade->setMinimumWidth(385);
    m_atividade->installEventFilter(this);
    form->addRow(QStringLiteral("Descrição da Atividade:"), m_atividade);
}

std::optional<QDate> GrupoAtividade::lerData(const QString& texto) {
    // A box holding only spaces, slashes and blanks counts as unfilled. That side of the period is
    // then left open instead of being reported as an error.
    static const QRegularExpression vazio(QStringLiteral("^[\\s/_]*$"));
    if (vazio.match(texto).hasMatch()) return std::nullopt;
    static const QRegularExpression formato(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    const QRegularExpressionMatch m = formato.match(texto);
    // Text that is present but not shaped as day/month/year gives an invalid date. condicao()
    // reports it, and recarregarAtividades treats that side as open.
    if (!m.hasMatch()) return QDate();
    int ano = m.captured(3).toInt();
    // Two digits: the year within fifty years of today, as the workstations read it.
    if (m.captured(3).size() == 2) {
        // Example with a current year of 2030: "85" becomes 2085, which is above 2080, so it turns
        // into 1985, while "30" stays 2030. With a current year of 2090, "10" becomes 2010, which
        // is at or below 2040, so it turns into 2110.
        const int atual = QDate::currentDate().year();
        ano += atual / 100 * 100;
        if (ano > atual + 50)
            ano -= 100;
        else if (ano <= atual - 50)
            ano += 100;
    }
    // Parts out of range, such as 31/02, give an invalid QDate here rather than a rolled-over
    // date.
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

void GrupoAtividade::recarregarAtividades() {
    const std::optional<QDate> de = lerData(m_dataInicial->text());
    const std::optional<QDate> ate = lerData(m_dataFinal->text());
    const bool comInicio = de && de->isValid();
    const bool comFim = ate && ate->isValid();
    // The key is saved before the dataset is closed and rebuilt, so the same choice can be put
    // back afterwards.
    const QVariant escolhida = m_atividade->chave();
    m_atividades.fechar();
    m_atividades.defineSql(sqlAtividades(m_atividades.conexao().dialeto(), comInicio, comFim));
    if (comInicio) m_atividades.defineParametro(QStringLiteral("DATA_INI"), *de);
    if (comFim) m_atividades.defineParametro(QStringLiteral("DATA_FIN"), *ate);
    m_atividades.abrir();
    // The combo is bound to the dataset only on the first call; later calls just reopen the same
    // dataset under it.
    if (m_atividade->lista() != &m_atividades)
        m_atividade->defineLista(m_atividades, QStringLiteral("CODATIVIDADE"),
                                 QStringLiteral("DESCRATIVIDADE"));
    // Nothing shown until the user picks; a choice still listed stays.
    if (escolhida.isNull() || !m_atividade->defineChave(escolhida))
        m_atividade->setCurrentIndex(-1);
}

bool GrupoAtividade::eventFilter(QObject* objeto, QEvent* evento) {
    // Reloading on focus-in makes the list follow the dates typed before the user reaches the
    // combo. The base filter's result is returned, so the focus event still reaches the combo.
    if (objeto == m_atividade && evento->type() == QEvent::FocusIn) recarregarAtividades();
    return QGroupBox::eventFilter(objeto, evento);
}

GrupoAtividade::Condicao GrupoAtividade::condicao() const {
    Condicao c;
    const struct {
        QLineEdit* caixa;
        const char* mensagem;
        const char* operador;
        const char* parametro;
    } datas[] = {{m_dataInicial, "Data de. Preenchimento incorreto!", ">=", "DATA_DE"},
                 {m_dataFinal, "Data Até. Preenchimento incorreto!", "<=", "DATA_ATE"}};
    // The start box is checked before the end box. The first invalid one ends the loop with its
    // message and focus, so callers must check mensagem before using texto.
    for (const auto& d : datas) {
        const std::optional<QDate> data = lerData(d.caixa->text());
        if (!data) continue;
        if (!data->isValid()) {
            c.mensagem = QString::fromUtf8(d.mensagem);
            c.foco = d.caixa;
            return c;
        }
        // The clause names RA, so the host statement must alias the activity table as RA. These
        // parameter names differ from the list's DATA_INI/DATA_FIN because they are bound in
        // another statement.
        c.texto += QStringLiteral("\nand RA.DATA %1 :%2")
                       .arg(QLatin1String(d.operador), QLatin1String(d.parametro));
        c.parametros.insert(QString::fromLatin1(d.parametro), *data);
    }
    const QVariant atividade = m_atividade->chave();
    // The activity filter applies only when the combo shows text, has a key, and that key is not
    // the -1 row. Otherwise every activity in the period is reported.
    if (!m_atividade->texto().trimmed().isEmpty() && !atividade.isNull() &&
        atividade.toInt() != kTodasAtividades) {
        c.texto += QStringLiteral("\nand RA.CODATIVIDADE = :CODATIVIDADE");
        c.parametros.insert(QStringLiteral("CODATIVIDADE"), atividade);
    }
    return c;
}

}  // namespace rh::reports
