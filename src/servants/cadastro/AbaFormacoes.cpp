/*
 * Runs the servant window's education tab: a grid over the servant's schooling rows, a row of
 * Novo, Editar, Excluir, Salvar and Cancelar buttons, and a field panel that is enabled only while
 * a row is edited. Moving through the list refills the fields from the current row, and leaving
 * the institution, area or city boxes looks each value up again in its own small dataset. Salvar
 * checks the dates and the place, gathers the fields into ParametrosEscolar and passes them to
 * RECH_PROC_ESCOLARSERVIDORES inside a NivelSubRegistro, then reopens the list; Excluir does the
 * same with only the row's key. The five buttons, the searches and F4 are actions in one
 * TabelaComandos, so each one's enabled state comes from its predicate and is recomputed by
 * m_comandos->atualizar().
 */
#include "servants/cadastro/AbaFormacoes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <functional>

#include "framework/auxiliares/TFormCadInstituicoesEnsino.h"
#include "framework/cadastro/NivelSubRegistro.h"
#include "framework/pesquisa/Pesquisas.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/GradeDataset.h"
#include "platform/ui/GuardasEstado.h"
#include "platform/ui/ValidadorTexto.h"
#include "servants/cadastro/RegrasServidor.h"

namespace rh::servants {

namespace {

// Caption of every warning dialog in the tab.
const QString kAtencao = QStringLiteral("Atenção");
// Used as the list's query parameter name and as the column read from Query_Servidores when
// saving.
const QString kCodServidor = QStringLiteral("CODSERVIDOR");
// nivelOcde compares the chosen escolaridade key with this, which switches the area lookup, the
// area search and the saved area column between the OCDE and CNPQ tables.
constexpr int kNivelAreaOcde = 24;  // the level whose area is an OCDE area

// A length of 0 or less keeps Qt's default maximum; the hidden boxes that hold looked-up codes and
// types are made with 0.
QLineEdit* caixaTexto(int tamanho, bool somenteLeitura = false) {
    auto* e = new QLineEdit;
    if (tamanho > 0) e->setMaxLength(tamanho);
    e->setReadOnly(somenteLeitura);
    return e;
}

// The pattern also accepts an empty box, so a code may be left blank; the validator is parented to
// the box and goes with it.
QLineEdit* caixaDigitos() {
    auto* e = new QLineEdit;
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// The mask always keeps the slashes in the text, so emptiness is tested by dataEmBranco and not by
// isEmpty.
QLineEdit* caixaData() {
    auto* e = new QLineEdit;
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(100);
    return e;
}

// A box is blank only when no digit was typed at all; a half-typed entry such as 12/__/____ is not
// blank and goes on to be validated as a date.
bool dataEmBranco(const QLineEdit* e) {
    return !e->text().contains(QRegularExpression(QStringLiteral("\\d")));
}

// Gives an invalid QDate for anything that is not a full, real day, e.g. 31/02/2020 or a partly
// typed entry.
QDate dataDigitada(const QLineEdit* e) {
    return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
}

// A null value clears the box; a date shows as dd/MM/yyyy, matching the mask.
void mostrarData(QLineEdit* e, const QVariant& v) {
    if (v.isNull())
        e->clear();
    else
        e->setText(v.toDate().toString(QStringLiteral("dd/MM/yyyy")));
}

// A blank box becomes NULL instead of an empty string; "  ABC " becomes "ABC".
QVariant textoOuNulo(const QString& texto) {
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed());
}

// A blank box becomes NULL; " 42 " becomes 42.
QVariant numeroOuNulo(const QString& texto) {
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed().toLongLong());
}

// A typed text as the start of a LIKE pattern: its own % and _ are plain.
QString inicioPadrao(const QString& texto) {
    QString t = texto.trimmed().toUpper();
    // Backslash goes first: escaping it after % and _ would double the escapes just added.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    // For example " sp " gives "SP%" and "a_b" gives "A\_B%", matching values that begin with the
    // literal text; an empty text gives "%", matching everything.
    return t + QLatin1Char('%');
}

}  // namespace

// Every dataset shares the window's Oracle connection; the lists for escolaridade and país are
// opened before montar binds them to their combo boxes.
AbaFormacoes::AbaFormacoes(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent),
      m_contexto(contexto),
      m_lista(contexto.dm.ADOConnecOracle()),
      m_escolaridades(contexto.dm.ADOConnecOracle()),
      m_paises(contexto.dm.ADOConnecOracle()),
      m_cidades(contexto.dm.ADOConnecOracle()),
      m_instituicao(contexto.dm.ADOConnecOracle()),
      m_areaCnpq(contexto.dm.ADOConnecOracle()),
      m_areaOcde(contexto.dm.ADOConnecOracle()),
      m_pesquisaIes(contexto.dm.ADOConnecOracle()),
      m_pesquisaArea(contexto.dm.ADOConnecOracle()),
      m_protecao(*this, contexto.dialogos) {
    // After a failure the tab keeps what was typed and its mode.
    m_protecao.defineFalha(QString());
    // The list starts with parameter 0 until reabrir sets the real servant; rows come by ORDEM,
    // then by date obtained.
    m_lista.defineSql(QStringLiteral(
        "select * from RECH_VW_ESCOLARSERVIDORES where CODSERVIDOR = :CODSERVIDOR order by ORDEM, "
        "DT_OBTENCAOTITULACAO"));
    m_lista.defineParametro(kCodServidor, 0);
    // 'S' shows as Sim, 'N' as Não, and anything else, null included, as NI.
    m_lista.adicionarCampoCalculado(
        QStringLiteral("RECONHECIDO"), db::TipoDado::Texto, [](const db::LinhaDataset& l) {
            const QString r = l.valor(QStringLiteral("RECONHECIDO_CAPES")).toString();
            if (r == QLatin1String("S")) return QVariant(QStringLiteral("Sim"));
            if (r == QLatin1String("N")) return QVariant(QStringLiteral("Não"));
            return QVariant(QStringLiteral("NI"));
        });
    // The view does not deliver the typed name under its own column.
    m_lista.adicionarCampoCalculado(QStringLiteral("INSTITUICAO"), db::TipoDado::Texto,
                                    [](const db::LinhaDataset&) { return QVariant(); });
    // The alphabetical ORDER BY expressions below come from the connection's dialect rather than
    // from the bare column.
    const db::Dialeto& dialeto = m_lista.conexao().dialeto();
    m_escolaridades.defineSql(
        QStringLiteral("select RE.CODESCOLARIDADE, RE.DESCRICAO from RECH_ESCOLARIDADES RE order "
                       "by ") +
        dialeto.ordemAlfabetica(QStringLiteral("RE.DESCRICAO")));
    m_paises.defineSql(QStringLiteral("select * from GER_PAISES ORDER BY ") +
                       dialeto.ordemAlfabetica(QStringLiteral("NOME")));
    // This is only the first SQL of m_cidades: the scroll handler, sairCidade, localValido and
    // buscarCidade each replace it, so what m_cidades holds depends on whichever of them ran last.
    m_cidades.defineSql(QStringLiteral("Select * from GER_CIDADES order by SIGLAESTADO, ") +
                        dialeto.ordemAlfabetica(QStringLiteral("CIDADE")));
    // Single-row lookups by code, reopened with a new parameter each time a code box is left.
    m_instituicao.defineSql(
        QStringLiteral("Select NOME,TIPO, SIGLA from GER_IES where CODIES = :CODIES"));
    m_areaCnpq.defineSql(
        QStringLiteral("Select DESCRICAO from GER_AREASCNPQ where CODAREACNPQ = :CODAREACNPQ"));
    m_areaOcde.defineSql(
        QStringLiteral("Select DESCRICAO from GER_AREASOCDE where CODAREAOCDE = :CODAREAOCDE"));
    // What the searches offer and show.
    const struct {
        db::Dataset* lista;
        const char* campo;
        const char* rotulo;
    } pesquisaveis[] = {
        {&m_cidades, "CIDADE", "Cidade"},           {&m_cidades, "SIGLAESTADO", "UF"},
        {&m_pesquisaIes, "NOME", "Nome"},           {&m_pesquisaIes, "SIGLA", "Sigla"},
        {&m_pesquisaIes, "CODIES", "Código"},       {&m_pesquisaArea, "DESCRICAO", "Descrição"},
        {&m_pesquisaArea, "CODAREACNPQ", "Código"}, {&m_pesquisaArea, "CODAREAOCDE", "Código"}};
    // m_pesquisaIes and m_pesquisaArea get no SQL here; prepararPesquisa gives them theirs before
    // each search. The area search defines both code columns because its table depends on the
    // level.
    for (const auto& p : pesquisaveis) {
        db::DefCampo& d = p.lista->definirCampo(QString::fromLatin1(p.campo));
        d.tag = 2;
        d.rotulo = QString::fromUtf8(p.rotulo);
    }
    m_escolaridades.abrir();
    m_paises.abrir();
    montar();
    // The handler writes the m_c widgets, so it is connected only after montar has built them; it
    // runs inside m_protecao.
    connect(&m_lista, &db::Dataset::aposRolar, this,
            [this] { m_protecao.executar([this] { QryEscolarServidoresAfterScroll(); }); });
    m_lista.abrir();
    LimpaFormacao();
    // Leaves the tab browsing: field panel disabled and every command's state recomputed.
    AtualizaBotoesFormacao();
}

AbaFormacoes::~AbaFormacoes() = default;

// Builds the grid, the command buttons and the field panel, and registers every action in
// m_comandos; all m_c widgets exist once it returns.
void AbaFormacoes::montar() {
    auto* raiz = new QVBoxLayout(this);
    m_grade = new ui::GradeDataset;
    // INSTITUICAO is the calculated column that is always null.
    m_grade->vincular(
        m_lista, {{QStringLiteral("ESCOLARIDADE"), QStringLiteral("Escolaridade")},
                  {QStringLiteral("NOME_INSTITUICAO"), QStringLiteral("Instituição")},
                  {QStringLiteral("NOME_CIDADE"), QStringLiteral("Cidade")},
                  {QStringLiteral("AREA_CNPQ"), QStringLiteral("Área")},
                  {QStringLiteral("SIGLA_INSTITUICAO"), QStringLiteral("Sigla")},
                  {QStringLiteral("DT_INICIOTITULACAO"), QStringLiteral("Dt.Ini.Titul.")},
                  {QStringLiteral("DT_TERMINOTITULACAO"), QStringLiteral("Dt.Fin.Titul.")},
                  {QStringLiteral("DT_OBTENCAOTITULACAO"), QStringLiteral("Dt.Obt.Titul.")},
                  {QStringLiteral("INSTITUICAO"), QStringLiteral("Instituição (não cadastrada)")},
                  {QStringLiteral("RECONHECIDO"), QStringLiteral("Reconhecido")}});
    raiz->addWidget(m_grade, 1);

    m_painelBotoes = new QWidget;
    auto* botoes = new QHBoxLayout(m_painelBotoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->addStretch(1);
    // The tab lives inside the servant window, whose shortcuts are its own:
    // these commands answer only within the tab (F4) and to their mnemonics.
    m_comandos = new ui::TabelaComandos(*this, m_protecao, Qt::WidgetWithChildrenShortcut);
    using E = ui::Efeito;
    // navegando: not editing and not read-only. comLinha adds an available tab and an open,
    // non-empty list. editando: editing and not read-only. A read-only session disables all five
    // commands whatever m_editando holds.
    const auto navegando = [this] { return !m_editando && !m_somenteConsulta; };
    const auto comLinha = [this, navegando] {
        return navegando() && m_disponivel && m_lista.ativo() && !m_lista.vazio();
    };
    const auto editando = [this] { return m_editando && !m_somenteConsulta; };
    // Each entry gives the command id, the caption with its mnemonic, the button's object name,
    // its Efeito and the two predicates; Novo needs an open list but not a current row.
    const struct {
        Comando id;
        const char* texto;
        const char* nome;
        E efeito;
        std::function<void()> executar;
        std::function<bool()> habilitado;
    } defs[] = {
        {Comando::Novo, "&Novo", "BtnNovoFormacao", E::Edicao, [this] { novo(); },
         [this, navegando] { return navegando() && m_disponivel && m_lista.ativo(); }},
        {Comando::Editar, "&Editar", "BtnEditarFormacao", E::Edicao, [this] { editar(); },
         comLinha},
        {Comando::Excluir, "E&xcluir", "BtnExcluirFormacao", E::Gravacao, [this] { excluir(); },
         comLinha},
        {Comando::Salvar, "&Salvar", "BtnSalvarFormacao", E::Gravacao, [this] { salvar(); },
         editando},
        {Comando::Cancelar, "&Cancelar", "BtnCancelarFormacao", E::Descarte, [this] { cancelar(); },
         editando},
    };
    // The button does not decide its own state: its click triggers the action, and on each changed
    // signal it copies the action's enabled state.
    for (const auto& d : defs) {
        QAction* a = m_comandos->adicionar({.id = int(d.id),
                                            .texto = QString::fromUtf8(d.texto),
                                            .efeito = d.efeito,
                                            .executar = d.executar,
                                            .habilitado = d.habilitado});
        auto* b = new QPushButton(a->text());
        b->setObjectName(QString::fromLatin1(d.nome));
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        botoes->addWidget(b);
        // Kept so botao can find a command button by its caption.
        m_botoes << b;
    }
    raiz->addWidget(m_painelBotoes);

    m_painelCampos = new QWidget;
    auto* g = new QGridLayout(m_painelCampos);
    int linha = 0;
    // Each label is made the buddy label of its field.
    auto rotulo = [](const char* texto, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(texto));
        l->setBuddy(buddy);
        return l;
    };

    m_c.escolaridade = new ui::ComboLista;
    m_c.escolaridade->defineLista(m_escolaridades, QStringLiteral("CODESCOLARIDADE"),
                                  QStringLiteral("DESCRICAO"));
    g->addWidget(rotulo("Escolaridade:", m_c.escolaridade), linha, 0);
    g->addWidget(m_c.escolaridade, linha++, 1, 1, 3);

    // Institution: a registered one by its code, or one typed by hand.
    m_c.grupoInstituicao = new QGroupBox(QStringLiteral("Instituição"));
    auto* gi = new QGridLayout(m_c.grupoInstituicao);
    m_c.codInstituicao = caixaDigitos();
    m_c.codInstituicao->setMaximumWidth(70);
    m_c.pesquisaInstituicao = new QPushButton(QStringLiteral("..."));
    m_c.pesquisaInstituicao->setToolTip(QStringLiteral("Pressione F4 para Consultar Instituição"));
    m_c.nomeInstituicao = caixaTexto(50, true);
    m_c.siglaInstituicao = caixaTexto(20, true);
    // Holds the looked-up TIPO of a registered institution; it is never shown.
    m_c.tipoInstituicaoOculto = caixaTexto(0, true);
    m_c.tipoInstituicaoOculto->setVisible(false);
    // Switches between a registered institution by code and one typed by hand;
    // aplicarInstituicaoNaoCadastrada enables one side and clears the other.
    m_c.instituicaoNaoCadastrada = new QCheckBox(QStringLiteral("Não cadastrada"));
    m_c.instituicaoDigitada = caixaTexto(50);
    m_c.siglaDigitada = caixaTexto(20);
    m_c.cadastrarInstituicao = new QPushButton(QStringLiteral("Instituição"));
    m_c.cadastrarInstituicao->setToolTip(QStringLiteral("Cadastrar Instituição"));
    gi->addWidget(m_c.codInstituicao, 0, 0);
    gi->addWidget(m_c.pesquisaInstituicao, 0, 1);
    gi->addWidget(m_c.nomeInstituicao, 0, 2);
    gi->addWidget(rotulo("Sigla:", m_c.siglaInstituicao), 0, 3);
    gi->addWidget(m_c.siglaInstituicao, 0, 4);
    gi->addWidget(m_c.tipoInstituicaoOculto, 0, 5);
    gi->addWidget(m_c.instituicaoNaoCadastrada, 1, 0, 1, 2);
    gi->addWidget(m_c.instituicaoDigitada, 1, 2);
    gi->addWidget(rotulo("Sigla:", m_c.siglaDigitada), 1, 3);
    gi->addWidget(m_c.siglaDigitada, 1, 4);
    gi->addWidget(m_c.cadastrarInstituicao, 2, 0, 1, 2);
    g->addWidget(m_c.grupoInstituicao, linha++, 0, 1, 4);

    m_c.grupoArea = new QGroupBox(QStringLiteral("Área"));
    auto* ga = new QGridLayout(m_c.grupoArea);
    m_c.codArea = caixaDigitos();
    m_c.codArea->setMaximumWidth(70);
    m_c.pesquisaArea = new QPushButton(QStringLiteral("..."));
    m_c.pesquisaArea->setToolTip(QStringLiteral("Pressione F4 para Consultar Área"));
    m_c.descricaoArea = caixaTexto(40, true);
    m_c.areaNaoCadastrada = new QCheckBox(QStringLiteral("Não cadastrada"));
    m_c.areaDigitada = caixaTexto(40);
    ga->addWidget(m_c.codArea, 0, 0);
    ga->addWidget(m_c.pesquisaArea, 0, 1);
    ga->addWidget(m_c.descricaoArea, 0, 2);
    ga->addWidget(m_c.areaNaoCadastrada, 1, 0, 1, 2);
    ga->addWidget(m_c.areaDigitada, 1, 2);
    g->addWidget(m_c.grupoArea, linha++, 0, 1, 4);

    // Editable so a foreign state can be typed; it starts with no selection.
    m_c.uf = new QComboBox;
    m_c.uf->setEditable(true);
    m_c.uf->addItems(siglasUF());
    m_c.uf->setCurrentIndex(-1);
    m_c.cidade = caixaTexto(40);
    // The city is typed in upper case through ValidadorTexto.
    m_c.cidade->setValidator(new ui::ValidadorTexto(ui::Caixa::Maiusculas, false, m_c.cidade));
    // Holds the GER_CIDADES code of the chosen Brazilian city; localValido and salvar read it.
    m_c.codCidadeOculto = caixaTexto(0);
    m_c.codCidadeOculto->setVisible(false);
    m_c.pesquisaCidade = new QPushButton(QStringLiteral("..."));
    m_c.pesquisaCidade->setToolTip(QStringLiteral("Pressione F4 para Consultar Cidade"));
    auto* local = new QHBoxLayout;
    local->addWidget(m_c.uf);
    local->addWidget(rotulo("Cidade:", m_c.cidade));
    local->addWidget(m_c.cidade, 1);
    local->addWidget(m_c.codCidadeOculto);
    local->addWidget(m_c.pesquisaCidade);
    g->addWidget(rotulo("UF:", m_c.uf), linha, 0);
    g->addLayout(local, linha++, 1, 1, 3);

    m_c.pais = new ui::ComboLista;
    m_c.pais->defineLista(m_paises, QStringLiteral("CODPAIS"), QStringLiteral("NOME"));
    m_c.tipo = new QComboBox;
    // Salvar stores the caption itself; the scroll handler selects by TIPO_INSTITUICAO, so a
    // stored value other than these two leaves the current choice as it was.
    m_c.tipo->addItems({QStringLiteral("Pública"), QStringLiteral("Privada")});
    g->addWidget(rotulo("País:", m_c.pais), linha, 0);
    g->addWidget(m_c.pais, linha, 1);
    g->addWidget(rotulo("Tipo:", m_c.tipo), linha, 2);
    g->addWidget(m_c.tipo, linha++, 3);
    m_c.reconhecido = new QCheckBox(QStringLiteral("Curso reconhecido pelo MEC/CAPES"));
    g->addWidget(m_c.reconhecido, linha++, 1, 1, 3);

    auto* datas = new QGroupBox(QStringLiteral("Datas da titulação:"));
    auto* gd = new QHBoxLayout(datas);
    m_c.obtencao = caixaData();
    m_c.inicio = caixaData();
    m_c.termino = caixaData();
    gd->addWidget(rotulo("Obtenção:", m_c.obtencao));
    gd->addWidget(m_c.obtencao);
    gd->addWidget(rotulo("Início:", m_c.inicio));
    gd->addWidget(m_c.inicio);
    gd->addWidget(rotulo("Término:", m_c.termino));
    gd->addWidget(m_c.termino);
    gd->addStretch(1);
    g->addWidget(datas, linha++, 0, 1, 4);
    raiz->addWidget(m_painelCampos);

    // clicked fires only on the user's click, not on setChecked, so code that sets these boxes
    // calls the apply methods itself.
    connect(m_c.instituicaoNaoCadastrada, &QCheckBox::clicked, this,
            &AbaFormacoes::aplicarInstituicaoNaoCadastrada);
    connect(m_c.areaNaoCadastrada, &QCheckBox::clicked, this,
            &AbaFormacoes::aplicarAreaNaoCadastrada);
    // editingFinished comes on Enter or when focus leaves; each lookup runs inside m_protecao.
    connect(m_c.codInstituicao, &QLineEdit::editingFinished, this,
            [this] { m_protecao.executar([this] { sairCodigoInstituicao(); }); });
    connect(m_c.codArea, &QLineEdit::editingFinished, this,
            [this] { m_protecao.executar([this] { sairCodigoArea(); }); });
    connect(m_c.cidade, &QLineEdit::editingFinished, this,
            [this] { m_protecao.executar([this] { sairCidade(); }); });

    // The searches and the institutions' registry, while a row is edited.
    const struct {
        Comando id;
        QPushButton* botao;
        std::function<void()> executar;
    } pesquisas[] = {
        {Comando::PesquisarCidade, m_c.pesquisaCidade, [this] { buscarCidade(); }},
        {Comando::PesquisarInstituicao, m_c.pesquisaInstituicao, [this] { buscarInstituicao(); }},
        {Comando::PesquisarArea, m_c.pesquisaArea, [this] { buscarArea(); }},
        {Comando::CadastrarInstituicao, m_c.cadastrarInstituicao,
         [this] { abrirCadastroInstituicoes(); }},
    };
    for (const auto& p : pesquisas) {
        QAction* a = m_comandos->adicionar({.id = int(p.id),
                                            .texto = p.botao->text(),
                                            .dica = p.botao->toolTip(),
                                            .executar = p.executar,
                                            .habilitado = editando});
        connect(p.botao, &QPushButton::clicked, a, &QAction::trigger);
    }
    // F4 in the pop-up menu "Consulta".
    m_consulta = m_comandos->adicionar({.id = int(Comando::Consulta),
                                        .texto = QStringLiteral("Consulta"),
                                        .atalhos = {QKeySequence(Qt::Key_F4)},
                                        .executar = [this] { consultar(); },
                                        .habilitado = editando});
    // Right-clicking shows the widget's actions as a pop-up menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Matches the caption with '&' removed: "Salvar" finds "&Salvar" and "Excluir" finds "E&xcluir";
// any other name gives nullptr. Only the five command buttons are searched.
QPushButton* AbaFormacoes::botao(const QString& nome) const {
    for (QPushButton* b : m_botoes)
        if (b->text().remove(QLatin1Char('&')) == nome) return b;
    return nullptr;
}

void AbaFormacoes::showEvent(QShowEvent* evento) {
    // The countries are read again whenever the tab is shown.
    m_protecao.executar([this] {
        // Runs before the base handler; a failure is handled by m_protecao.
        m_paises.fechar();
        m_paises.abrir();
    });
    QWidget::showEvent(evento);
}

// The code is kept for the reopen after Cancelar, Salvar and Excluir. Ending with
// AtualizaBotoesFormacao leaves editing mode, so an edit in progress is dropped.
void AbaFormacoes::reabrir(qlonglong codigoServidor) {
    m_codigo = codigoServidor;
    m_lista.fechar();
    m_lista.defineParametro(kCodServidor, codigoServidor);
    m_lista.abrir();
    AtualizaBotoesFormacao();
}

void AbaFormacoes::defineDisponivel(bool disponivel) {
    // Without this check a repeated call would still reach AtualizaBotoesFormacao and drop an edit
    // in progress.
    if (m_disponivel == disponivel) return;
    m_disponivel = disponivel;
    AtualizaBotoesFormacao();
}

void AbaFormacoes::defineSomenteConsulta(bool somenteConsulta) {
    m_somenteConsulta = somenteConsulta;
    // Disables the whole button row; m_editando is left as it was, but every predicate is already
    // false while read-only.
    m_painelBotoes->setEnabled(!somenteConsulta);
    m_comandos->atualizar();
}

// ---------------------------------------------------------------- states

void AbaFormacoes::AtualizaBotoesFormacao() {
    // Leaves editing: fields locked and all commands recomputed from the predicates.
    m_editando = false;
    m_painelCampos->setEnabled(false);
    m_comandos->atualizar();
}

void AbaFormacoes::HabilitaFormacao() {
    // Enters editing: fields open, Salvar, Cancelar and the searches enabled, and the navigation
    // commands disabled.
    m_editando = true;
    m_painelCampos->setEnabled(true);
    m_comandos->atualizar();
}

void AbaFormacoes::LimpaFormacao() {
    // Runs under a Suspensao on m_preenchendo, the counter sairCidade checks before acting.
    ui::Suspensao preenchendo(m_preenchendo);
    m_c.escolaridade->setCurrentIndex(-1);
    m_c.pais->setCurrentIndex(-1);
    for (QLineEdit* e : {m_c.obtencao, m_c.inicio, m_c.termino, m_c.codInstituicao,
                         m_c.nomeInstituicao, m_c.siglaInstituicao, m_c.instituicaoDigitada,
                         m_c.siglaDigitada, m_c.tipoInstituicaoOculto, m_c.codCidadeOculto,
                         m_c.codArea, m_c.descricaoArea, m_c.areaDigitada, m_c.cidade})
        e->clear();
    for (QCheckBox* c : {m_c.instituicaoNaoCadastrada, m_c.areaNaoCadastrada, m_c.reconhecido})
        c->setChecked(false);
    m_c.tipo->setCurrentIndex(0);
    m_c.uf->setCurrentIndex(-1);
    m_c.uf->setEditText(QString());
    // Closing the city dataset makes sairCidade's "same city" shortcut fail, so the next city exit
    // queries again.
    m_cidades.fechar();
}

// Fills the fields from the list's current row; a closed or empty list only clears them.
void AbaFormacoes::QryEscolarServidoresAfterScroll() {
    if (!m_lista.ativo() || m_lista.vazio()) {
        LimpaFormacao();
        return;
    }
    ui::Suspensao preenchendo(m_preenchendo);
    auto v = [this](const char* coluna) { return m_lista.valor(QString::fromLatin1(coluna)); };
    auto t = [&](const char* coluna) { return v(coluna).toString(); };
    m_c.pais->defineChave(v("CODPAIS"));
    // A foreign place comes from its own columns; a Brazilian one is looked up by CODCIDADE,
    // leaving m_cidades on that row so sairCidade can skip a query when the city box is left
    // unchanged. An unknown code leaves UF and city blank.
    if (v("CODPAIS").toInt() != kPaisBrasil) {
        m_c.uf->setEditText(t("UF_ESTRANGEIRA"));
        m_c.cidade->setText(t("CIDADE_ESTRANGEIRA"));
    } else {
        m_cidades.fechar();
        m_cidades.defineSql(
            QStringLiteral("Select * from GER_CIDADES where CODCIDADES = :CODCIDADES"));
        m_cidades.defineParametro(QStringLiteral("CODCIDADES"), v("CODCIDADE").toLongLong());
        m_cidades.abrir();
        m_c.uf->setEditText(m_cidades.vazio()
                                ? QString()
                                : m_cidades.valor(QStringLiteral("SIGLAESTADO")).toString());
        m_c.cidade->setText(
            m_cidades.vazio() ? QString() : m_cidades.valor(QStringLiteral("CIDADE")).toString());
    }
    m_c.escolaridade->defineChave(v("CODESCOLARIDADE"));
    mostrarData(m_c.obtencao, v("DT_OBTENCAOTITULACAO"));
    // The stored name and sigla go to both the typed and the registered boxes; the checkbox set
    // just below and aplicarInstituicaoNaoCadastrada then clear the pair that does not apply.
    m_c.instituicaoDigitada->setText(t("NOME_INSTITUICAO"));
    m_c.siglaDigitada->setText(t("SIGLA_INSTITUICAO"));
    m_c.codCidadeOculto->setText(t("CODCIDADE"));
    m_c.areaDigitada->setText(t("AREA_CNPQ"));
    m_c.codInstituicao->setText(t("CODIES"));
    m_c.nomeInstituicao->setText(t("NOME_INSTITUICAO"));
    m_c.siglaInstituicao->setText(t("SIGLA_INSTITUICAO"));
    m_c.tipoInstituicaoOculto->setText(t("TIPO_INSTITUICAO"));
    // A row without CODIES counts as a typed institution: the box is checked and the code, name,
    // sigla and type are cleared at the end.
    m_c.instituicaoNaoCadastrada->setChecked(m_c.codInstituicao->text().trimmed().isEmpty());
    // The CNPQ code is shown when present, else the OCDE code; AREA_CNPQ feeds both the
    // description and the typed area, and aplicarAreaNaoCadastrada clears the one not in use.
    m_c.codArea->setText(v("CODAREACNPQ").isNull() ? t("CODAREAOCDE") : t("CODAREACNPQ"));
    m_c.descricaoArea->setText(t("AREA_CNPQ"));
    m_c.areaNaoCadastrada->setChecked(m_c.codArea->text().trimmed().isEmpty());
    mostrarData(m_c.inicio, v("DT_INICIOTITULACAO"));
    mostrarData(m_c.termino, v("DT_TERMINOTITULACAO"));
    m_c.reconhecido->setChecked(t("RECONHECIDO_CAPES") == QLatin1String("S"));
    m_c.tipo->setCurrentText(t("TIPO_INSTITUICAO"));
    aplicarInstituicaoNaoCadastrada();
    aplicarAreaNaoCadastrada();
}

// Clears on every call, a user's click included: unchecking the box wipes the typed name and
// sigla, and checking it wipes the code, name, sigla and type.
void AbaFormacoes::aplicarInstituicaoNaoCadastrada() {
    const bool naoCadastrada = m_c.instituicaoNaoCadastrada->isChecked();
    m_c.codInstituicao->setEnabled(!naoCadastrada);
    m_c.instituicaoDigitada->setEnabled(naoCadastrada);
    m_c.siglaDigitada->setEnabled(naoCadastrada);
    if (naoCadastrada) {
        for (QLineEdit* e : {m_c.codInstituicao, m_c.nomeInstituicao, m_c.siglaInstituicao,
                             m_c.tipoInstituicaoOculto})
            e->clear();
    } else {
        m_c.instituicaoDigitada->clear();
        m_c.siglaDigitada->clear();
    }
}

// Checking clears the code and its description; unchecking clears the typed area.
void AbaFormacoes::aplicarAreaNaoCadastrada() {
    const bool naoCadastrada = m_c.areaNaoCadastrada->isChecked();
    m_c.codArea->setEnabled(!naoCadastrada);
    m_c.areaDigitada->setEnabled(naoCadastrada);
    if (naoCadastrada) {
        m_c.codArea->clear();
        m_c.descricaoArea->clear();
    } else {
        m_c.areaDigitada->clear();
    }
}

// The escolaridade key; buscarInstituicao treats a null key as no level chosen.
QVariant AbaFormacoes::nivel() const {
    return m_c.escolaridade->chave();
}

bool AbaFormacoes::nivelOcde() const {
    // A null key gives 0 here, so with no level chosen the CNPQ tables are used.
    return nivel().toInt() == kNivelAreaOcde;
}

// ---------------------------------------------------------------- leaving fields

void AbaFormacoes::sairCodigoInstituicao() {
    // Cleared first so a blank or unknown code leaves the boxes empty rather than showing the
    // previous institution.
    m_c.nomeInstituicao->clear();
    m_c.siglaInstituicao->clear();
    m_c.tipoInstituicaoOculto->clear();
    const QString codigo = m_c.codInstituicao->text().trimmed();
    if (codigo.isEmpty()) return;
    m_instituicao.fechar();
    m_instituicao.defineParametro(QStringLiteral("CODIES"), codigo.toLongLong());
    m_instituicao.abrir();
    if (m_instituicao.vazio()) return;
    m_c.nomeInstituicao->setText(m_instituicao.valor(QStringLiteral("NOME")).toString());
    m_c.tipoInstituicaoOculto->setText(m_instituicao.valor(QStringLiteral("TIPO")).toString());
    m_c.siglaInstituicao->setText(m_instituicao.valor(QStringLiteral("SIGLA")).toString());
}

void AbaFormacoes::sairCodigoArea() {
    m_c.descricaoArea->clear();
    const QString codigo = m_c.codArea->text().trimmed();
    if (codigo.isEmpty()) return;
    // Table and parameter follow the level: a level equal to kNivelAreaOcde with code "7" reads
    // GER_AREASOCDE where CODAREAOCDE = 7; any other level reads GER_AREASCNPQ.
    db::Dataset& busca = nivelOcde() ? m_areaOcde : m_areaCnpq;
    busca.fechar();
    busca.defineParametro(
        nivelOcde() ? QStringLiteral("CODAREAOCDE") : QStringLiteral("CODAREACNPQ"),
        codigo.toLongLong());
    busca.abrir();
    if (!busca.vazio())
        m_c.descricaoArea->setText(busca.valor(QStringLiteral("DESCRICAO")).toString());
}

void AbaFormacoes::sairCidade() {
    // Does nothing while the fields are being filled, for a country other than kPaisBrasil, or for
    // a blank city.
    if (m_preenchendo > 0) return;
    const QString cidade = m_c.cidade->text().trimmed();
    if (m_c.pais->chave().toInt() != kPaisBrasil || cidade.isEmpty()) return;
    const QString uf = m_c.uf->currentText().trimmed();
    // Skips the query when m_cidades already holds exactly this city and UF, as it does after the
    // scroll handler or a search.
    if (m_cidades.ativo() && !m_cidades.vazio() &&
        m_cidades.valor(QStringLiteral("CIDADE")).toString() == cidade &&
        m_cidades.valor(QStringLiteral("SIGLAESTADO")).toString() == uf)
        return;
    m_cidades.fechar();
    // Prefix match on both: UF "SP" and city "CAMP" look for SIGLAESTADO like "SP%" and CIDADE
    // like "CAMP%", and the first row found is taken.
    m_cidades.defineSql(QStringLiteral(
        "Select * from GER_CIDADES where UPPER(SIGLAESTADO) like :UF ESCAPE '\\' and "
        "UPPER(CIDADE) like :CIDADE ESCAPE '\\'"));
    m_cidades.defineParametro(QStringLiteral("UF"), inicioPadrao(uf));
    m_cidades.defineParametro(QStringLiteral("CIDADE"), inicioPadrao(cidade));
    m_cidades.abrir();
    // No match clears the hidden code, and localValido later refuses to save.
    if (m_cidades.vazio()) {
        m_c.codCidadeOculto->clear();
        return;
    }
    // The row found writes its code and its stored spelling of UF and city back into the boxes.
    m_c.codCidadeOculto->setText(m_cidades.valor(QStringLiteral("CODCIDADES")).toString());
    m_c.uf->setEditText(m_cidades.valor(QStringLiteral("SIGLAESTADO")).toString());
    m_c.cidade->setText(m_cidades.valor(QStringLiteral("CIDADE")).toString());
}

// ---------------------------------------------------------------- searches

void AbaFormacoes::prepararPesquisa(db::Dataset& ds, const QString& sql) {
    // Replaces the dataset's command with the given SQL and no parameters, then reopens it; each
    // field without an origin is given its own name as origin.
    ds.fechar();
    ds.defineComando({sql, {}});
    ds.abrir();
    for (int i = 0; i < ds.quantidadeCampos(); ++i) {
        db::Campo& c = ds.campo(i);
        if (c.origemVazia()) c.defineOrigem(c.nome());
    }
}

void AbaFormacoes::pesquisarCidade() {
    // Goes through the command table instead of calling buscarCidade directly; the other pesquisar
    // methods do the same.
    m_comandos->executar(Comando::PesquisarCidade);
}

void AbaFormacoes::buscarCidade() {
    {
        // Every city, sorted by name and then state; Localizar receives the same SQL as its base.
        const QString inicio =
            QStringLiteral("Select * from GER_CIDADES order by ") +
            m_cidades.conexao().dialeto().ordemAlfabetica(QStringLiteral("CIDADE")) +
            QStringLiteral(", SIGLAESTADO");
        prepararPesquisa(m_cidades, inicio);
        // If the search is dropped or finds nothing, nothing changes.
        if (!framework::Localizar(
                m_contexto, m_cidades, {inicio, {}},
                {QStringLiteral("GER_CIDADES"), QStringLiteral("C0NSULTA CIDADES")}) ||
            m_cidades.vazio())
            return;
        m_c.codCidadeOculto->setText(m_cidades.valor(QStringLiteral("CODCIDADES")).toString());
        m_c.uf->setEditText(m_cidades.valor(QStringLiteral("SIGLAESTADO")).toString());
        m_c.cidade->setText(m_cidades.valor(QStringLiteral("CIDADE")).toString());
        // A city from this list also sets the country to kPaisBrasil; m_cidades stays on the
        // chosen row, so leaving the city box then skips the query.
        m_c.pais->defineChave(kPaisBrasil);
    }
}

void AbaFormacoes::pesquisarInstituicao() {
    m_comandos->executar(Comando::PesquisarInstituicao);
}

void AbaFormacoes::buscarInstituicao() {
    {
        // Enabled before anything else, so the code box stays enabled even when the search is
        // abandoned.
        m_c.codInstituicao->setEnabled(true);
        // The level must be chosen first; without it the search does not open and focus goes to
        // Escolaridade.
        if (nivel().isNull()) {
            m_contexto.dialogos.aviso(QStringLiteral("Informe a Escolaridade antes de pesquisar!"),
                                      kAtencao);
            m_c.escolaridade->setFocus(Qt::OtherFocusReason);
            return;
        }
        const QString inicio = QStringLiteral("Select * from GER_IES");
        prepararPesquisa(m_pesquisaIes, inicio);
        if (!framework::Localizar(
                m_contexto, m_pesquisaIes, {inicio, {}},
                {QStringLiteral("GER_IES"), QStringLiteral("C0NSULTA INSTITUIÇÃO")}) ||
            m_pesquisaIes.vazio())
            return;
        // A registered institution was chosen: the typed one gives way.
        m_c.instituicaoNaoCadastrada->setChecked(false);
        aplicarInstituicaoNaoCadastrada();
        m_c.codInstituicao->setText(m_pesquisaIes.valor(QStringLiteral("CODIES")).toString());
        m_c.nomeInstituicao->setText(m_pesquisaIes.valor(QStringLiteral("NOME")).toString());
        m_c.tipoInstituicaoOculto->setText(m_pesquisaIes.valor(QStringLiteral("TIPO")).toString());
        m_c.siglaInstituicao->setText(m_pesquisaIes.valor(QStringLiteral("SIGLA")).toString());
    }
}

void AbaFormacoes::pesquisarArea() {
    m_comandos->executar(Comando::PesquisarArea);
}

void AbaFormacoes::buscarArea() {
    {
        m_c.codArea->setEnabled(true);
        // The level picks the table searched and the code column copied back.
        const bool ocde = nivelOcde();
        const QString tabela =
            ocde ? QStringLiteral("GER_AREASOCDE") : QStringLiteral("GER_AREASCNPQ");
        const QString inicio = QStringLiteral("Select * from ") + tabela;
        prepararPesquisa(m_pesquisaArea, inicio);
        if (!framework::Localizar(m_contexto, m_pesquisaArea, {inicio, {}},
                                  {tabela, QStringLiteral("C0NSULTA ÁREA")}) ||
            m_pesquisaArea.vazio())
            return;
        // A registered area was chosen, so the typed one is cleared.
        m_c.areaNaoCadastrada->setChecked(false);
        aplicarAreaNaoCadastrada();
        m_c.codArea->setText(
            m_pesquisaArea
                .valor(ocde ? QStringLiteral("CODAREAOCDE") : QStringLiteral("CODAREACNPQ"))
                .toString());
        m_c.descricaoArea->setText(m_pesquisaArea.valor(QStringLiteral("DESCRICAO")).toString());
    }
}

void AbaFormacoes::Consulta() {
    m_comandos->executar(Comando::Consulta);
}

void AbaFormacoes::consultar() {
    // F4 does nothing unless a row is being edited.
    if (!m_painelCampos->isEnabled()) return;
    QWidget* foco = focusWidget();
    // Searches by where the focus is: a city widget or the editable UF's inner line edit opens the
    // city search, anything inside the Instituição group the institution search, and anything
    // inside the Área group the area search; focus elsewhere does nothing.
    const QList<QWidget*> local = {m_c.codCidadeOculto, m_c.cidade, m_c.uf, m_c.pesquisaCidade};
    if (foco && (local.contains(foco) || m_c.uf->isAncestorOf(foco)))
        buscarCidade();
    else if (foco && (foco == m_c.grupoInstituicao || m_c.grupoInstituicao->isAncestorOf(foco)))
        buscarInstituicao();
    else if (foco && (foco == m_c.grupoArea || m_c.grupoArea->isAncestorOf(foco)))
        buscarArea();
}

void AbaFormacoes::abrirCadastroInstituicoes() {
    // Opens the institutions' registry modally; nothing in the tab is reloaded when it closes.
    framework::TFormCadInstituicoesEnsino janela(m_contexto);
    m_contexto.executor.exibirModal(janela);
}

// ---------------------------------------------------------------- commands

void AbaFormacoes::BtnNovoClick() {
    // The Btn*Click methods below run their command through the table, as the buttons do.
    m_comandos->executar(Comando::Novo);
}
void AbaFormacoes::BtnEditarClick() {
    m_comandos->executar(Comando::Editar);
}
void AbaFormacoes::BtnExcluirClick() {
    m_comandos->executar(Comando::Excluir);
}
void AbaFormacoes::BtnSalvarClick() {
    m_comandos->executar(Comando::Salvar);
}
void AbaFormacoes::BtnCancelarClick() {
    m_comandos->executar(Comando::Cancelar);
}

void AbaFormacoes::novo() {
    // salvar reads m_modo: "Novo" inserts, any other value updates the current row.
    m_modo = QStringLiteral("Novo");
    // The fields are cleared, while the grid's current row stays where it was.
    LimpaFormacao();
    HabilitaFormacao();
    m_c.escolaridade->setFocus(Qt::OtherFocusReason);
}

void AbaFormacoes::editar() {
    // Keeps the fields as the scroll handler filled them.
    m_modo = QStringLiteral("Editar");
    HabilitaFormacao();
    m_c.escolaridade->setFocus(Qt::OtherFocusReason);
}

void AbaFormacoes::cancelar() {
    // Discards the edit by reloading the list from the database; reabrir already leaves editing
    // mode, and the call after it does so again.
    reabrir(m_codigo);
    AtualizaBotoesFormacao();
}

bool AbaFormacoes::datasValidas() {
    // Obtenção, Início and Término in that order; each may be blank or a real date, e.g.
    // 31/02/2020 fails. The first bad one gets focus and a warning. Dates are not compared with
    // each other.
    const struct {
        QLineEdit* caixa;
        const char* mensagem;
    } datas[] = {{m_c.obtencao, "Data Obtenção da titulação. Preenchimento incorreto!!!"},
                 {m_c.inicio, "Data de Início da Titulação. Preenchimento incorreto!!!"},
                 {m_c.termino, "Data do Término da Titulação. Preenchimento incorreto!!!"}};
    for (const auto& d : datas) {
        if (dataEmBranco(d.caixa) || dataDigitada(d.caixa).isValid()) continue;
        d.caixa->setFocus(Qt::OtherFocusReason);
        m_contexto.dialogos.aviso(QString::fromUtf8(d.mensagem), kAtencao);
        return false;
    }
    return true;
}

bool AbaFormacoes::localValido() {
    // País is required.
    if (m_c.pais->chave().isNull()) {
        m_contexto.dialogos.aviso(QStringLiteral("País. Preenchimento obrigatório!!!"), kAtencao);
        m_c.pais->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // For Brazil the hidden code is required and must exist in GER_CIDADES; UF and city are then
    // rewritten from that row. m_cidades is left on this single-row query.
    if (m_c.pais->chave().toInt() == kPaisBrasil) {
        const QString codigo = m_c.codCidadeOculto->text().trimmed();
        if (codigo.isEmpty()) {
            m_contexto.dialogos.aviso(QStringLiteral("Cidade. Preenchimento obrigatório!!!"),
                                      kAtencao);
            m_c.uf->setFocus(Qt::OtherFocusReason);
            return false;
        }
        m_cidades.fechar();
        m_cidades.defineSql(
            QStringLiteral("Select * from GER_CIDADES where CODCIDADES = :CODCIDADES"));
        m_cidades.defineParametro(QStringLiteral("CODCIDADES"), codigo.toLongLong());
        m_cidades.abrir();
        if (m_cidades.vazio()) {
            m_c.uf->setEditText(QString());
            m_c.cidade->clear();
            m_contexto.dialogos.aviso(QStringLiteral("Cidade não cadastrada!!!"), kAtencao);
            m_c.uf->setFocus(Qt::OtherFocusReason);
            return false;
        }
        m_c.uf->setEditText(m_cidades.valor(QStringLiteral("SIGLAESTADO")).toString());
        m_c.cidade->setText(m_cidades.valor(QStringLiteral("CIDADE")).toString());
        return true;
    }
    // Outside Brazil the hidden code is set to kCidadeExterior and the typed city is required.
    m_c.codCidadeOculto->setText(QString::number(kCidadeExterior));
    if (m_c.cidade->text().trimmed().isEmpty()) {
        m_contexto.dialogos.aviso(QStringLiteral("Cidade. Preenchimento obrigatório!!!"), kAtencao);
        m_c.uf->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void AbaFormacoes::executar(const ParametrosEscolar& p) {
    // confirmar is reached only when the procedure returns normally; an exception leaves the
    // NivelSubRegistro's scope without it.
    framework::NivelSubRegistro nivel(m_contexto.dm.ADOConnecOracle());
    RECH_PROC_ESCOLARSERVIDORES(m_contexto.dm.ADOConnecOracle(), p);
    nivel.confirmar();
}

void AbaFormacoes::salvar() {
    {
        // With a typed area the code is dropped before anything else, so only the typed text is
        // saved.
        if (m_c.areaNaoCadastrada->isChecked()) m_c.codArea->clear();
        // Re-runs both lookups so the shown name, sigla, type and area description match the codes
        // that are about to be saved.
        sairCodigoInstituicao();
        sairCodigoArea();
        // Nothing is sent unless the dates and the place pass; each check focuses the field it
        // rejects.
        if (!datasValidas() || !localValido()) return;
        const bool brasil = m_c.pais->chave().toInt() == kPaisBrasil;
        auto data = [](const QLineEdit* e) {
            return dataEmBranco(e) ? QVariant() : QVariant(dataDigitada(e));
        };
        ParametrosEscolar p;
        const bool novo = m_modo == QLatin1String("Novo");
        p.P_ACTION = novo ? AcaoEscolar::Inserir : AcaoEscolar::Alterar;
        // An update takes its key from the grid's current row.
        if (!novo) p.P_CODESCOLARSERVIDOR = m_lista.valor(QStringLiteral("CODESCOLARSERVIDOR"));
        // The servant code comes from Query_Servidores, not from m_codigo.
        p.P_CODSERVIDOR = m_contexto.dm.Query_Servidores.valor(kCodServidor);
        p.P_CODESCOLARIDADE = nivel();
        p.P_DT_OBTENCAOTITULACAO = data(m_c.obtencao);
        p.P_DT_INICIOTITULACAO = data(m_c.inicio);
        p.P_DT_TERMINOTITULACAO = data(m_c.termino);
        p.P_INSTITUICAO = textoOuNulo(m_c.instituicaoDigitada->text());
        p.P_SIGLA_INSTITUICAO = textoOuNulo(m_c.siglaDigitada->text());
        p.P_CODCIDADE = numeroOuNulo(m_c.codCidadeOculto->text());
        p.P_CODPAIS = m_c.pais->chave();
        // The foreign UF and city are sent only outside Brazil; for Brazil the place is the city
        // code.
        if (!brasil) {
            p.P_CIDADE_ESTRANGEIRA = textoOuNulo(m_c.cidade->text());
            p.P_UF_ESTRANGEIRA = textoOuNulo(m_c.uf->currentText());
        }
        p.P_AREA = textoOuNulo(m_c.areaDigitada->text());
        p.P_CODIES = numeroOuNulo(m_c.codInstituicao->text());
        // The area code goes to the OCDE or the CNPQ column by the level; the other stays unset.
        const QVariant area = numeroOuNulo(m_c.codArea->text());
        if (nivelOcde())
            p.P_CODAREAOCDE = area;
        else
            p.P_CODAREACNPQ = area;
        p.P_RECONHECIDO_CAPES =
            m_c.reconhecido->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        p.P_TIPO_INSTITUICAO = m_c.tipo->currentText();
        executar(p);
        // Reloads the list and leaves editing mode; the saved row is committed by then.
        reabrir(m_codigo);
    }
}

void AbaFormacoes::excluir() {
    // Does nothing on an empty list or if the user declines.
    if (m_lista.vazio()) return;
    if (!m_contexto.dialogos.confirmar(QStringLiteral("Confirma a exclusão desta Formação? "),
                                       QStringLiteral("Confirmação")))
        return;
    {
        ParametrosEscolar p;
        p.P_ACTION = AcaoEscolar::Excluir;
        // Only the action and the current row's key are sent.
        p.P_CODESCOLARSERVIDOR = m_lista.valor(QStringLiteral("CODESCOLARSERVIDOR"));
        executar(p);
        reabrir(m_codigo);
    }
}

}  // namespace rh::servants
