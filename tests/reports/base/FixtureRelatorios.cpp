/*
 * Builds the report tests' database and window context. The schema comes from the central and
 * pensioner modules and holds 60 demo servants, two of them renamed to an apostrophe name and a
 * hostile name, plus three pensioners. SetUp logs in as profile A at unit 1, sends exports to the
 * recording export service, and makes the window runner save each preview it opens as a PDF,
 * counting them. ordensPorPagina reads such a PDF back, and guardar copies it to the folder named
 * by RH_GUARDAR_PDF.
 */
#include "FixtureRelatorios.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include "app/demo/Demo.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "nucleo/esquema/EsquemaPensionistas.h"
#include "platform/db/Dataset.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/relatorio/JanelaVisualizacao.h"
#include "support/PdfTexto.h"

namespace rh::teste {

const QString FixtureRelatorios::kNomeApostrofo = QStringLiteral("JOANA D'ARC DOS SANTOS");
const QString FixtureRelatorios::kNomeHostil =
    QStringLiteral("Z') OR 1=1 /* AND SEXO= */ UPPER(NOME)--");

// Replaces rather than appends. Each call adds one to vezes and keeps only the rows of this
// dataset, walked from the first row, each as field name to value.
void ExportacaoGravada::exportar(db::Dataset& dataset) {
    ++vezes;
    linhas.clear();
    for (dataset.primeiro(); !dataset.noFim(); dataset.proximo()) {
        QVariantMap linha;
        for (int i = 0; i < dataset.quantidadeCampos(); ++i)
            linha.insert(dataset.campo(i).nome(), dataset.campo(i).valor());
        linhas << linha;
    }
}

const nucleo::RegistroEsquemas& FixtureRelatorios::registro() {
    // Built on the first call and shared by every test in the process.
    static const nucleo::RegistroEsquemas r = [] {
        nucleo::RegistroEsquemas x;
        x.adicionar(nucleo::moduloCentral());
        x.adicionar(nucleo::moduloPensionistas());
        return x;
    }();
    return r;
}

void FixtureRelatorios::prepararEsquema(db::Conexao& c) {
    registro().aplicarMigracoes(c);
    app::preencherDemo(c, 60);
    // The renames and inserts run under one transaction guard, committed by confirmar at the end.
    db::GuardaTransacao g(c);
    const auto renomear = [&](qlonglong matricula, const QString& nome) {
        c.executar(QStringLiteral("UPDATE VORK_USUARIOS SET NOME = :N WHERE NUMMATRIC = :M"),
                   {{"N", nome}, {"M", matricula}});
        // The renamed servant also gets situation A and category P, so both the default filter
        // (which leaves out F) and a PROFESSOR choice include it.
        c.executar(QStringLiteral("UPDATE VORK_SERVIDORES SET SITUACAO = 'A', CATEGSERVIDOR = 'P' "
                                  "WHERE CODSERVIDOR = "
                                  "(SELECT CODUSUARIO FROM VORK_USUARIOS WHERE NUMMATRIC = :M)"),
                   {{"M", matricula}});
    };
    renomear(kMatriculaApostrofo, kNomeApostrofo);
    renomear(kMatriculaHostil, kNomeHostil);
    struct Pensionista {
        int matricula;
        const char* nome;
        const char* sexo;
        const char* situacao;
    };
    // Matriculations 5001 to 5003, one inactive and one with an apostrophe; the pensioner tests
    // expect exactly these three.
    const Pensionista pensionistas[] = {{5001, "BEATRIZ PENSIONISTA", "F", "Ativo"},
                                        {5002, "CARLOS D'ÁVILA PENSIONISTA", "M", "Ativo"},
                                        {5003, "DORA PENSIONISTA ANTIGA", "F", "Inativo"}};
    for (const auto& p : pensionistas)
        c.executar(
            QStringLiteral(
                "INSERT INTO RECH_PENSIONISTAS (NUMMATRIC, NOME, ENDERECO, CIDADE, ESTADO, SEXO, "
                "SITUACAO) VALUES (:M, :N, 'RUA DAS FLORES, 10', 'BELÉM', 'PA', :S, :T)"),
            {{"M", p.matricula},
             {"N", QString::fromUtf8(p.nome)},
             {"S", QString::fromLatin1(p.sexo)},
             {"T", QString::fromLatin1(p.situacao)}});
    g.confirmar();
}

void FixtureRelatorios::SetUp() {
    TesteComContexto::SetUp();
    // A skipped or failed base setup leaves nothing to configure.
    if (IsSkipped() || HasFatalFailure()) return;
    entrarComo(QStringLiteral("A"), 1);
    m_contexto->exportacao = &exportacao;
    // Returns 0 for every window. Only report previews are counted and saved, and salvarPdf takes
    // its file from the path planned in dialogos.
    executor.defineInterceptador([this](QWidget& janela) {
        auto* previa = qobject_cast<relatorio::JanelaVisualizacao*>(&janela);
        if (!previa) return 0;
        ++m_previas;
        previa->salvarPdf();
        return 0;
    });
}

void FixtureRelatorios::TearDown() {
    // Cleared before the base teardown, so the executor no longer holds the lambda that captures
    // this.
    executor.defineInterceptador({});
    TesteComContexto::TearDown();
}

void FixtureRelatorios::entrarComo(const QString& perfil, int codUnidade) {
    m_sessao.Perfil = perfil;
    m_sessao.CodUnidade = codUnidade;
    m_sessao.CodUsuario = 1;
    m_dm->abrirUnidadeSede(codUnidade);
}

QList<QList<int>> FixtureRelatorios::ordensPorPagina(const QString& pdf, double larguraOrdMm) {
    std::vector<relatorio::teste::PaginaPdf> paginas;
    const auto palavras = relatorio::teste::palavrasPdf(pdf, &paginas);
    // Top to bottom: the words come in the order they were drawn.
    QList<QMap<double, int>> porAltura(qsizetype(paginas.size()));
    for (const auto& p : palavras) {
        bool numero = false;
        const int n = p.texto.toInt(&numero);
        // Keeps only whole numbers boxed inside the ORD column. The left edge must be at least 9.5
        // mm and the right edge at most 10 mm plus the width plus 0.5; with width 10, right edges
        // up to 20.5 mm pass.
        if (numero && p.esquerda >= 9.5 && p.direita <= 10 + larguraOrdMm + 0.5)
            porAltura[p.pagina].insert(p.topo, n);
    }
    QList<QList<int>> r;
    for (const auto& pagina : porAltura) r << pagina.values();
    return r;
}

void FixtureRelatorios::salvarProximaPrevia(const QString& caminho) {
    dialogos.planejarArquivo(caminho);
}

QString FixtureRelatorios::imprimirPeloBotao(QAbstractButton& botao, const QString& nome,
                                             const QString& copia) {
    QString pdf = arquivo(nome);
    salvarProximaPrevia(pdf);
    QTest::mouseClick(&botao, Qt::LeftButton);
    // Fails if the preview never asked for the planned file, listing every dialog text seen.
    EXPECT_TRUE(dialogos.planoConsumido()) << dialogos.textos().join('\n').toStdString();
    guardar(pdf, copia.isEmpty() ? nome : copia);
    return pdf;
}

void FixtureRelatorios::guardar(const QString& pdf, const QString& nome) {
    // Without the variable nothing is copied; QFile::copy does not overwrite an existing file.
    if (const QString pasta = qEnvironmentVariable("RH_GUARDAR_PDF"); !pasta.isEmpty())
        QFile::copy(pdf, pasta + QLatin1Char('/') + nome);
}

}  // namespace rh::teste
