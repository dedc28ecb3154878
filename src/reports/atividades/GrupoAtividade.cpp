/*
 * Builds the reports' activity filter: two masked date boxes and an activity combo, whose state
 * becomes a SQL condition on RA. Focus entering the combo reaches eventFilter, which calls
 * recarregarLista; that rebuilds the list query from the dates and reopens it. condicao reads the
 * same boxes through lerData when the report runs. lerData's three outcomes drive both paths. A
 * nullopt leaves that side open. An invalid date is ignored by the list but refused by condicao. A
 * valid date is bound as a parameter.
 */
#include "reports/atividades/GrupoAtividade.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/Dialogos.h"

namespace rh::reports {

const QString GrupoAtividade::kTodasAtividades =
    QStringLiteral("<TODAS AS ATIVIDADES NO INTERVALO DE DATA INFORMADO>");

namespace {

// Mask of three two-digit groups separated by '/', with '_' shown for unfilled places.
const QString kMascaraData = QStringLiteral("99/99/99;_");
constexpr int kLarguraLookup = 385;

// Blank, or only the mask's separators ("  /  /  ").
bool vazia(const QString& texto) {
    // Any character other than '/' or whitespace makes the text count as filled; an empty string
    // counts as blank.
    for (const QChar c : texto)
        if (c != QLatin1Char('/') && !c.isSpace()) return false;
    return true;
}

// The list: the entry for all activities on top, then the activities of the
// period by description. Each side of the period is a bound date.
QString sqlLista(const db::Dialeto& dialeto, bool comInicio, bool comFim) {
    // The "all" row is a constant from DUAL with ORDEM 0, so it sorts above every activity (ORDEM
    // 1) whatever its description. "where 0 = 0" lets each date filter append with " and".
    QString sql = QStringLiteral(
                      "select DESCRATIVIDADE, CODATIVIDADE from (select '%1' DESCRATIVIDADE, "
                      "%2 CODATIVIDADE, 0 ORDEM from DUAL UNION ALL select RA.DESCRATIVIDADE, "
                      "RA.CODATIVIDADE, 1 ORDEM from RECH_ATIVIDADES RA where 0 = 0")
                      .arg(GrupoAtividade::kTodasAtividades)
                      .arg(GrupoAtividade::kChaveTodas);
    if (comInicio) sql += QStringLiteral(" and RA.DATA >= :DATA_INI");
    if (comFim) sql += QStringLiteral(" and RA.DATA <= :DATA_FIN");
    // The description is ordered through the dialect's alphabetical expression.
    return sql + QStringLiteral(") S order by ORDEM, ") +
           dialeto.ordemAlfabetica(QStringLiteral("DESCRATIVIDADE"));
}

}  // namespace

GrupoAtividade::GrupoAtividade(db::Conexao& conexao, ui::Dialogos& dialogos, QWidget* parent)
    : QGroupBox(QStringLiteral("Atividade:"), parent), m_dialogos(dialogos), m_lista(conexao) {
    auto* form = new QFormLayout(this);
    auto* periodo = new QWidget(this);
    auto* linha = new QHBoxLayout(periodo);
    linha->setContentsMargins(0, 0, 0, 0);
    m_dataInicial = new QLineEdit(periodo);
    m_dataFinal = new QLineEdit(periodo);
    m_dataInicial->setObjectName(QStringLiteral("meDataInicial"));
    m_dataFinal->setObjectName(QStringLiteral("meDataFinal"));
    for (QLineEdit* caixa : {m_dataInicial, m_dataFinal}) {
        caixa->setInputMask(kMascaraData);
        caixa->setMaximumWidth(80);
    }
    linha->addWidget(m_dataInicial);
    auto* ate = new QLabel(QStringLiteral("Até:"), periodo);
    ate->setBuddy(m_dataFinal);
    linha->addWidget(ate);
    linha->addWidget(m_dataFinal);
    linha->addStretch();
    form->addRow(QStringLiteral("Data de:"), periodo);
    m_atividade = new ui::ComboLista(this);
    m_atividade->setObjectName(QStringLiteral("dblcAtividade"));
    m_atividade->setMinimumWidth(kLarguraLookup);
    form->addRow(QStringLiteral("Descrição da Atividade:"), m_atividade);
    // The group filters the combo's events so that entering it reloads the list.
    m_atividade->installEventFilter(this);
}

// Returns nullopt only for a blank box. Text not shaped d/m/yy, or with an impossible day or
// month, yields an invalid QDate.
std::optional<QDate> GrupoAtividade::lerData(const QString& texto, const QDate& hoje) {
    if (vazia(texto)) return std::nullopt;
    static const QRegularExpression formato(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = formato.match(texto);
    if (!m.hasMatch()) return QDate();
    // The century that puts the year within fifty years of today.
    const int base = hoje.year() - 50;
    // With hoje in 2024, base is 1974 and the century start is 1900. "05" gives 1905, which is
    // below base and so becomes 2005; "80" gives 1980.
    int ano = base - base % 100 + m.captured(3).toInt();
    if (ano < base) ano += 100;
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

void GrupoAtividade::recarregarLista() {
    const std::optional<QDate> inicio = lerData(m_dataInicial->text());
    const std::optional<QDate> fim = lerData(m_dataFinal->text());
    // A side is bound only for a valid date; blank or malformed boxes leave it unfiltered in the
    // list.
    const bool comInicio = inicio && inicio->isValid();
    const bool comFim = fim && fim->isValid();
    db::Comando comando{sqlLista(m_lista.conexao().dialeto(), comInicio, comFim), {}};
    if (comInicio) comando.parametros.insert(QStringLiteral("DATA_INI"), *inicio);
    if (comFim) comando.parametros.insert(QStringLiteral("DATA_FIN"), *fim);
    // The current key is read before the dataset closes, so the same activity can be chosen again
    // after reopening.
    const QVariant escolha = m_atividade->chave();
    m_lista.fechar();
    m_lista.defineComando(comando);
    try {
        m_lista.abrir();
    } catch (const db::ErroBanco& e) {
        m_dialogos.erroDeBanco(QStringLiteral("Não foi possível ler a lista de atividades."), e);
        return;
    }
    // The combo is bound to the dataset only while it shows some other list; after that, reloads
    // just reopen the same dataset.
    if (m_atividade->lista() != &m_lista)
        m_atividade->defineLista(m_lista, QStringLiteral("CODATIVIDADE"),
                                 QStringLiteral("DESCRATIVIDADE"));
    // With no previous choice, or one missing from the new period's list, the combo is left with
    // no selection.
    if (escolha.isNull() || !m_atividade->defineChave(escolha)) m_atividade->setCurrentIndex(-1);
}

std::optional<GrupoAtividade::Condicao> GrupoAtividade::condicao() {
    Condicao c;
    struct Lado {
        QLineEdit* caixa;
        const char* mensagem;
        const char* operador;
        const char* parametro;
    };
    // Start is checked before end, so when both boxes are wrong only the start's message is shown.
    const Lado lados[] = {
        {m_dataInicial, "Data de. Preenchimento incorreto!", ">=", "ATIV_DATA_INI"},
        {m_dataFinal, "Data Até. Preenchimento incorreto!", "<=", "ATIV_DATA_FIN"}};
    for (const Lado& lado : lados) {
        const std::optional<QDate> data = lerData(lado.caixa->text());
        // A blank side adds nothing to the condition.
        if (!data) continue;
        if (!data->isValid()) {
            m_dialogos.informacao(QString::fromUtf8(lado.mensagem));
            lado.caixa->setFocus();
            return std::nullopt;
        }
        const QString nome = QString::fromLatin1(lado.parametro);
        // A start of 01/02/24 adds "and RA.DATA >= :ATIV_DATA_INI", bound to that date.
        c.where +=
            QStringLiteral("\n and RA.DATA %1 :%2").arg(QString::fromLatin1(lado.operador), nome);
        c.parametros.insert(nome, *data);
    }
    // The activity is filtered only when the combo shows text, has a key, and that key is not the
    // all-activities entry (-1).
    const QVariant chave = m_atividade->chave();
    if (!m_atividade->texto().trimmed().isEmpty() && !chave.isNull() &&
        chave.toInt() != kChaveTodas) {
        c.where += QStringLiteral("\n and RA.CODATIVIDADE = :ATIV_CODATIVIDADE");
        c.parametros.insert(QStringLiteral("ATIV_CODATIVIDADE"), chave.toInt());
    }
    return c;
}

bool GrupoAtividade::eventFilter(QObject* objeto, QEvent* evento) {
    // The list reloads on every focus-in, so changed dates take effect the next time the user
    // enters the combo. The event is always passed on.
    if (objeto == m_atividade && evento->type() == QEvent::FocusIn) recarregarLista();
    return QGroupBox::eventFilter(objeto, evento);
}

}  // namespace rh::reports
