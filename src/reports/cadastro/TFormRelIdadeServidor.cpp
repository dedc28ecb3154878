/*
 * Builds the age report from a fixed statement over the servants' view and a six-column portrait
 * frame at font size 8. The inherited filter window runs the statement. The frame is built once,
 * in the constructor. Each print run retitles the frame with the chosen campus's acronym, then
 * hands over to the base class's run.
 */
#include "reports/cadastro/TFormRelIdadeServidor.h"

namespace rh::reports {

// The always-true 0=0 gives the WHERE clause a first term, so any condition placed after it can be
// joined with AND.
const QString TFormRelIdadeServidor::kSqlBase = QStringLiteral(
    "SELECT NUMMATRIC, NOME, DTNASC, IDADE, SITUACAOSERVIDOR FROM VORK_VW_SERVIDORES where 0=0");

namespace {

std::unique_ptr<MolduraRelatorio> relatorioIdade() {
    OpcoesMoldura o;
    o.nome = QStringLiteral("RELAÇÃO DOS SERVIDORES POR IDADE");
    o.tamanhoFonte = 8;
    o.colunas = {
        ColunaMoldura::ordem(10),
        ColunaMoldura::de(QStringLiteral("NOME DO SERVIDOR"), QStringLiteral("NOME"), 85),
        ColunaMoldura::de(QStringLiteral("MATRÍCULA"), QStringLiteral("NUMMATRIC"), 20),
        ColunaMoldura::de(QStringLiteral("DT.NASC."), QStringLiteral("DTNASC"), 18,
                          QStringLiteral("dd/mm/yyyy")),
        ColunaMoldura::de(QStringLiteral("IDADE"), QStringLiteral("IDADE"), 12, {},
                          relatorio::Alinhamento::Direita),
        ColunaMoldura::de(QStringLiteral("SITUAÇÃO"), QStringLiteral("SITUACAOSERVIDOR"), 40)};
    return std::make_unique<MolduraRelatorio>(o);
}

}  // namespace

TFormRelIdadeServidor::TFormRelIdadeServidor(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterRelatorio(contexto, parent), m_moldura(relatorioIdade()) {
    setWindowTitle(QStringLiteral("Relação dos Servidores por Idade"));
    resize(538, 430);
    // The base class's query starts from this statement on every run of the window.
    Query.defineSql(kSqlBase);
}

TFormRelIdadeServidor::~TFormRelIdadeServidor() = default;

void TFormRelIdadeServidor::executar(Destino destino) {
    // Only printing touches the frame; other destinations reach the base run with the frame as it
    // was. The title is the fixed text, a space, then the acronym returned by
    // siglaUnidadeEscolhida().
    if (destino == Destino::Imprimir)
        prepararMoldura(*m_moldura, QStringLiteral("RELAÇÃO DOS SERVIDORES POR IDADE ") +
                                        siglaUnidadeEscolhida());
    TMasterRelatorio::executar(destino);
}

}  // namespace rh::reports
