/*
 * Drives the TfExport window modally through the test executor: each test installs an action that
 * runs while the window is shown, moves labels between LstCampos and LstExportar, picks a
 * destination and presses OK or cancels. It then checks the CSV bytes, the .xlsx and .odt files
 * read back by the test readers, the messages recorded by dialogos and the paths passed to the
 * document-opening hook. The fixture shares one window m_janela, one dataset m_dados and the
 * export folder in m_config across calls, so text left in EdtNome carries over from one showing to
 * the next. The later tests call framework::exportarDataset and criarEscritor directly on queries
 * larger than a dataset reads when it opens, to check row order, progress, cancellation and that
 * the dataset is left untouched.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/demo/Demo.h"
#include "framework/exportacao/ExportacaoDataset.h"
#include "framework/exportacao/TfExport.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/TDM.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/Dataset.h"
#include "platform/exportacao/EscritorExportacao.h"
#include "platform/ui/ExecutorJanelas.h"
#include "support/BancoDeTeste.h"
#include "support/DialogosRoteirizados.h"
#include "support/LeitoresArquivo.h"
#include "support/nucleo/TesteComContexto.h"

using namespace rh;
using framework::TfExport;
using Destino = TfExport::Destino;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// The five columns every fixture dataset reads; kRotulos gives their labels in the same order,
// which is the order LstCampos shows on opening.
constexpr const char* kSql = "SELECT NUMMATRIC, NOME, CEP, DTNASC, IDADE FROM VORK_VW_SERVIDORES";
const QStringList kRotulos = {"Matrícula", "Nome", "CEP", "Nascimento", "Idade"};

// Item texts in list order, so tests compare both contents and order.
QStringList textos(const QListWidget& lista) {
    QStringList t;
    for (int i = 0; i < lista.count(); ++i) t << lista.item(i)->text();
    return t;
}

// Only the selected items, in list order, to check which entry a move leaves selected.
QStringList selecionados(const QListWidget& lista) {
    QStringList t;
    for (int i = 0; i < lista.count(); ++i)
        if (lista.item(i)->isSelected()) t << lista.item(i)->text();
    return t;
}

// Clears first so exactly the given rows end up selected; each index must exist, since
// QListWidget::item returns null past the end.
void selecionar(QListWidget& lista, std::initializer_list<int> linhas) {
    lista.clearSelection();
    for (int l : linhas) lista.item(l)->setSelected(true);
}

// What the buttons ">", ">>", "<", "<<", "&OK" allow, in that order.
QList<bool> botoes(const TfExport& j) {
    return {j.BtnIncluir->isEnabled(), j.BtnIncluirTodos->isEnabled(), j.BtnExcluir->isEnabled(),
            j.BtnExcluirTodos->isEnabled(), j.BtnOK->isEnabled()};
}

// Files only, sorted by name, so comparisons against a sorted list of expected names do not depend
// on directory order.
QStringList arquivosEm(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files, QDir::Name);
}

// The demo's servants (40 written); the first one's CEP is "007" (a text with leading zeros).
class TfExportTest : public teste::TesteComContexto {
protected:
    // Forty demo servants; the update gives the lowest NUMMATRIC, which is the first row when
    // ordered by NUMMATRIC, a CEP with leading zeros that tests check survives as text in every
    // format.
    void prepararEsquema(db::Conexao& c) override {
        nucleo::aplicarMigracoes(c);
        app::preencherDemo(c, 40);
        c.executar(
            "UPDATE VORK_USUARIOS SET CEP = '007' WHERE NUMMATRIC = (SELECT MIN(NUMMATRIC) FROM "
            "VORK_VW_SERVIDORES)");
    }

    void SetUp() override {
        TesteComContexto::SetUp();
        // A skipped base setup leaves no context, so nothing below may run.
        if (IsSkipped()) return;
        ASSERT_TRUE(m_pasta.isValid());
        // The window reads this folder each time it is shown, so tests can change it between
        // showings.
        m_config.textos.pastaExportacao = m_pasta.path();
        m_janela = std::make_unique<TfExport>(*m_contexto);
        // Replaces opening the written document with recording its path and reporting success, so
        // tests can see which exports ask to open a file.
        m_janela->defineAberturaDocumento([this](const QString& caminho) {
            m_abertos << caminho;
            return true;
        });
        m_dados = abrirDados(QString::fromLatin1(kSql) + " ORDER BY NUMMATRIC");
    }

    void TearDown() override {
        // The dataset and window are released before the base teardown, while the context and
        // connection they were built from still exist.
        m_dados.reset();
        m_janela.reset();
        TesteComContexto::TearDown();
    }

    std::unique_ptr<db::Dataset> abrirDados(const QString& sql) {
        auto ds = std::make_unique<db::Dataset>(m_dm->ADOConnecOracle());
        // The object name matters: an empty EdtNome is filled with the folder plus this name, as
        // RegrasDoNomeAoMostrar shows.
        ds->setObjectName("QryRelServidores");
        ds->defineSql(sql);
        const QStringList campos = {"NUMMATRIC", "NOME", "CEP", "DTNASC", "IDADE"};
        // Labels are assigned by field name, so any query given here must select these five
        // columns.
        for (int i = 0; i < campos.size(); ++i)
            ds->definirCampo(campos.at(i)).rotulo = kRotulos.at(i);
        ds->abrir();
        return ds;
    }

    // Runs the window modally for `ds`; `acao` acts inside the run. Returns
    // the window's result (Accepted when it closed after an export).
    int executar(db::Dataset& ds, const std::function<void(TfExport&)>& acao) {
        // Stays -1 if the window is never shown to the interceptor.
        int resultado = -1;
        // The interceptor receives the window when it is shown modally; the action acts on it and
        // the window's result is stored as it stands once the action returns.
        executor.defineInterceptador([&](QWidget& w) {
            auto& janela = dynamic_cast<TfExport&>(w);
            acao(janela);
            return resultado = janela.result();
        });
        m_janela->exportar(ds);
        // Cleared so that later showings of any window are not caught by this action, whose
        // captures would no longer be alive.
        executor.defineInterceptador({});
        return resultado;
    }

    // Exports the fields of `rotulos` (in that order, moved one at a time) to
    // `nome` in the export folder.
    int exportarCampos(Destino destino, const QString& nome, const QStringList& rotulos,
                       const std::function<void(TfExport&)>& ajuste = {}) {
        // Moving the labels one at a time keeps their order, since several moved at once arrive
        // reversed; a label must match exactly one item, and a failed ASSERT leaves the lambda
        // early without pressing OK.
        return executar(*m_dados, [&](TfExport& j) {
            j.defineDestino(destino);
            for (const QString& r : rotulos) {
                const auto itens = j.LstCampos->findItems(r, Qt::MatchExactly);
                ASSERT_EQ(itens.size(), 1) << r.toStdString();
                j.LstCampos->clearSelection();
                itens.first()->setSelected(true);
                j.BtnIncluirClick();
            }
            j.EdtNome->setText(nome);
            if (ajuste) ajuste(j);
            j.BtnOKClick();
        });
    }

    // The dataset's rows as the database gives them, as the user sees them:
    // matriculation, name, CEP, birth date (dd/mm/yyyy), age.
    QList<QStringList> linhasEsperadas() {
        QList<QStringList> linhas;
        // Read with a plain QSqlQuery, apart from the Dataset, so the expectation does not share
        // the code under test.
        QSqlQuery q(conexao().banco());
        EXPECT_TRUE(q.exec(QString::fromLatin1(kSql) + " ORDER BY NUMMATRIC"));
        while (q.next()) {
            const QVariant data = q.value(3);
            // The date can come as text or as a date; as text its first ten characters are the ISO
            // date, e.g. "1950-01-31 00:00:00" becomes "1950-01-31" and then "31/01/1950".
            const QDate d = data.typeId() == QMetaType::QString
                                ? QDate::fromString(data.toString().left(10), Qt::ISODate)
                                : data.toDate();
            linhas.append(
                {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                 data.isNull() ? QString() : d.toString("dd/MM/yyyy"),
                 q.value(4).isNull() ? QString() : QString::number(q.value(4).toLongLong())});
        }
        return linhas;
    }

    QString naPasta(const QString& nome) const { return m_pasta.path() + "/" + nome; }

    QTemporaryDir m_pasta;
    std::unique_ptr<TfExport> m_janela;
    std::unique_ptr<db::Dataset> m_dados;
    QStringList m_abertos;
};

TEST_F(TfExportTest, MoverCamposSegueAsRegrasDeOrdemSelecaoFocoEBotoes) {
    // Initially > and >> are enabled and <, << and OK are not, since nothing is chosen yet.
    executar(*m_dados, [&](TfExport& j) {
        EXPECT_EQ(j.windowTitle(), "Exportação de dados");
        EXPECT_EQ(textos(*j.LstCampos), kRotulos);
        EXPECT_TRUE(textos(*j.LstExportar).isEmpty());
        EXPECT_EQ(botoes(j), (QList<bool>{true, true, false, false, false}));

        struct Passo {
            const char* descricao;
            std::function<void()> acao;
            QStringList disponiveis, escolhidos, selecaoNaOrigem;
            QListWidget* foco;
            QList<bool> habilitados;
        };
        const QList<Passo> passos = {
            {"três selecionados chegam na ordem inversa; fica selecionada a posição do primeiro",
             [&] {
                 // Rows 0, 2 and 3 are Matrícula, CEP and Nascimento; they arrive as Nascimento,
                 // CEP, Matrícula, and the selection goes to index 0 of what remains, Nome.
                 selecionar(*j.LstCampos, {0, 2, 3});
                 j.BtnIncluirClick();
             },
             {"Nome", "Idade"},
             {"Nascimento", "CEP", "Matrícula"},
             {"Nome"},
             j.LstCampos,
             {true, true, true, true, true}},
            {"a lista encurtou: fica selecionada a última entrada",
             [&] {
                 // Index 1 is Idade; after it leaves, index 1 is past the end of the one-item
                 // list, so the last entry, Nome, is selected.
                 selecionar(*j.LstCampos, {1});
                 j.BtnIncluirClick();
             },
             {"Nome"},
             {"Nascimento", "CEP", "Matrícula", "Idade"},
             {"Nome"},
             j.LstCampos,
             {true, true, true, true, true}},
            {"< devolve do último selecionado ao primeiro",
             [&] {
                 // Indexes 1 and 3 are CEP and Idade; Idade is appended back first, then CEP, and
                 // index 1 of what remains is Matrícula.
                 selecionar(*j.LstExportar, {1, 3});
                 j.BtnExcluirClick();
             },
             {"Nome", "Idade", "CEP"},
             {"Nascimento", "Matrícula"},
             {"Matrícula"},
             j.LstExportar,
             {true, true, true, true, true}},
            {"<< devolve todos a partir do último",
             [&] { j.BtnExcluirTodosClick(); },
             {"Nome", "Idade", "CEP", "Matrícula", "Nascimento"},
             {},
             {},
             j.LstExportar,
             {true, true, false, false, false}},
            {">> leva todos na ordem",
             [&] { j.BtnIncluirTodosClick(); },
             {},
             {"Nome", "Idade", "CEP", "Matrícula", "Nascimento"},
             {},
             j.LstCampos,
             {false, false, true, true, true}},
        };
        // The steps run in sequence on the same window, so each starts from the lists the previous
        // one left.
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.descricao);
            p.acao();
            EXPECT_EQ(textos(*j.LstCampos), p.disponiveis);
            EXPECT_EQ(textos(*j.LstExportar), p.escolhidos);
            EXPECT_EQ(selecionados(*p.foco), p.selecaoNaOrigem);
            EXPECT_EQ(j.focusWidget(), p.foco);
            EXPECT_EQ(botoes(j), p.habilitados);
        }
        // Closes the dialog so executar returns before the second showing.
        j.BtnCancelar->click();
    });

    // Shown again: both lists start over, in field order.
    executar(*m_dados, [&](TfExport& j) {
        EXPECT_EQ(textos(*j.LstCampos), kRotulos);
        EXPECT_TRUE(textos(*j.LstExportar).isEmpty());
        EXPECT_FALSE(j.BtnOK->isEnabled());
    });
}

TEST_F(TfExportTest, DestinoMudaRotuloCaixaBuscaSeparadorENota) {
    struct Caso {
        Destino destino;
        QString rotulo;
        bool caixaVisivel;
        QString caixa;
        bool buscaESeparador;
        QString nota;
    };
    // Per destination: name label, whether the new-file box shows and its text, whether the
    // file-search button and separator show, and the note.
    const QList<Caso> casos = {
        {Destino::Excel, "Nome do Arquivo:", true, "Nova pasta", false,
         "Microsoft Excel (planilha .xlsx: pode ser aberta com LibreOffice Calc, Excel, etc.)"},
        {Destino::Csv, "Nome do Arquivo:", false, "", true,
         "Texto CSV (Pode ser aberto com LibreOffice Calc, editor de texto, etc.)"},
        {Destino::Word, "Titulo:", true, "Novo Documento", false,
         "Microsoft Word (documento .odt: pode ser aberto com LibreOffice Writer, Word, etc.)"},
    };
    executar(*m_dados, [&](TfExport& j) {
        // Csv is the destination the window starts with, before any defineDestino call.
        EXPECT_EQ(j.destino(), Destino::Csv);  // chosen at design
        EXPECT_TRUE(j.ChkNovaPasta->isChecked());
        EXPECT_EQ(j.EdtSeparador->text(), ";");
        EXPECT_EQ(j.BtnBuscaArquivo->toolTip(), "BUSCA ARQUIVO");
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.rotulo.toStdString() + " " + c.nota.toStdString());
            j.defineDestino(c.destino);
            EXPECT_EQ(j.LblNome->text(), c.rotulo);
            // isHidden reads each widget's own hidden flag, so these checks hold whether or not
            // the window itself is on screen.
            EXPECT_EQ(!j.ChkNovaPasta->isHidden(), c.caixaVisivel);
            if (c.caixaVisivel) {
                EXPECT_EQ(j.ChkNovaPasta->text(), c.caixa);
            }
            EXPECT_EQ(!j.BtnBuscaArquivo->isHidden(), c.buscaESeparador);
            EXPECT_EQ(!j.EdtSeparador->isHidden(), c.buscaESeparador);
            EXPECT_EQ(!j.LblSeparador->isHidden(), c.buscaESeparador);
            EXPECT_EQ(j.PnlNota->text(), c.nota);
            EXPECT_EQ(j.LblExtensao->text(), "não colocar a extensão do arquivo");
        }
    });
}

TEST_F(TfExportTest, CsvTemOsBytesDoDatasetEmWindows1252ComCrLfNaOrdemEscolhida) {
    const int n = conexao().valor("SELECT COUNT(*) FROM VORK_VW_SERVIDORES").toInt();
    ASSERT_GT(n, 20);
    // Three fields moved at once arrive reversed, and the columns follow the list.
    const int resultado = executar(*m_dados, [&](TfExport& j) {
        j.defineDestino(Destino::Csv);
        // Rows 0, 1 and 2 are Matrícula, Nome and CEP, moved together, so the columns come out as
        // CEP, Nome, Matrícula.
        selecionar(*j.LstCampos, {0, 1, 2});
        j.BtnIncluirClick();
        j.EdtNome->setText("servidores");
        j.BtnOKClick();
        // The bar's maximum is the row count and it ends full.
        EXPECT_EQ(j.BarraProgresso->maximum(), n);
        EXPECT_EQ(j.BarraProgresso->value(), n);
    });
    EXPECT_EQ(resultado, QDialog::Accepted);
    const QString arquivo = naPasta("servidores.csv");
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{"O ARQUIVO: " + arquivo + " FOI CRIADO COM SUCESSO."});
    // No CSV path reaches the opening hook; of the destinations only the document is opened, as
    // PlanilhaEDocumentoLidosDeFora checks.
    EXPECT_TRUE(m_abertos.isEmpty());
    // The rows were read apart from the dataset, which stays where it was.
    EXPECT_FALSE(m_dados->noFim());
    EXPECT_EQ(m_dados->linhaAtual(), 0);

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QString esperado = "CEP;Nome;Matrícula\r\n";
    bool acentos = false;
    for (const QStringList& l : linhasEsperadas()) {
        esperado += l.at(2) + ";" + l.at(1) + ";" + l.at(0) + "\r\n";
        // Records whether any name has a character outside 7-bit ASCII, without which the encoding
        // check below would prove nothing.
        acentos = acentos || l.at(1).contains(QRegularExpression("[^\\x00-\\x7f]"));
    }
    ASSERT_TRUE(acentos) << "the demo names should hold accented letters";
    QStringDecoder cp1252("windows-1252");
    ASSERT_TRUE(cp1252.isValid());
    EXPECT_EQ(QString(cp1252(bytes)).toStdString(), esperado.toStdString());
    // Equal length in bytes and characters shows each character was written as a single byte.
    EXPECT_EQ(bytes.size(), esperado.size()) << "one byte per character";
    // The raw prefix pins the header's bytes and the first row's leading-zero CEP without relying
    // on the decoder.
    EXPECT_TRUE(
        bytes.startsWith("CEP;Nome;Matr\xED"
                         "cula\r\n007;"));
}

TEST_F(TfExportTest, PlanilhaEDocumentoLidosDeFora) {
    const QStringList ordem = {"Matrícula", "Nome", "CEP", "Nascimento", "Idade"};
    const QList<QStringList> linhas = linhasEsperadas();
    const int n = int(linhas.size());
    ASSERT_GT(n, 20);

    ASSERT_EQ(exportarCampos(Destino::Excel, "planilha", ordem), QDialog::Accepted);
    const QString planilha = naPasta("planilha.xlsx");
    {
        // The reader reports, per cell, its value, its type name, its format and whether it is
        // bold.
        const QJsonObject lido = teste::lerPlanilha(planilha);
        const QJsonArray celulas = lido.value("linhas").toArray();
        // Header plus one row per dataset row.
        ASSERT_EQ(celulas.size(), n + 1);
        for (int c = 0; c < ordem.size(); ++c) {
            const QJsonObject titulo = celulas.at(0).toArray().at(c).toObject();
            EXPECT_EQ(titulo.value("valor").toString(), ordem.at(c));
            EXPECT_TRUE(titulo.value("negrito").toBool());
        }
        for (int r = 0; r < linhas.size(); ++r) {
            const QJsonArray linha = celulas.at(r + 1).toArray();
            SCOPED_TRACE("linha " + std::to_string(r + 2));
            for (int c = 0; c < ordem.size(); ++c) {
                const QJsonObject celula = linha.at(c).toObject();
                const QString texto = linhas.at(r).at(c);
                EXPECT_FALSE(celula.value("negrito").toBool());
                if (texto.isEmpty()) {
                    // A null value is written as an empty cell rather than an empty string.
                    EXPECT_EQ(celula.value("tipo").toString(), "NoneType") << c;
                } else if (c == 0 || c == 4) {  // numbers stay numbers
                    EXPECT_EQ(celula.value("tipo").toString(), "int") << c;
                    EXPECT_EQ(celula.value("valor").toInteger(), texto.toLongLong()) << c;
                } else if (c == 3) {  // dates are dates, shown as typed
                    EXPECT_EQ(celula.value("tipo").toString(), "datetime");
                    EXPECT_EQ(celula.value("formato").toString(), "dd/mm/yyyy");
                    EXPECT_EQ(celula.value("valor").toString(),
                              QDate::fromString(texto, "dd/MM/yyyy").toString("yyyy-MM-dd") +
                                  " 00:00:00");
                } else {
                    EXPECT_EQ(celula.value("tipo").toString(), "str") << c;
                    EXPECT_EQ(celula.value("valor").toString(), texto) << c;
                }
            }
        }
        // The first row's CEP stays text, with its leading zeros kept.
        EXPECT_EQ(celulas.at(1).toArray().at(2).toObject().value("valor").toString(), "007");
    }

    ASSERT_EQ(exportarCampos(Destino::Word, "documento", ordem), QDialog::Accepted);
    const QString documento = naPasta("documento.odt");
    {
        const QJsonObject lido = teste::lerDocumento(documento);
        // Before the table the document holds the file name as its title line followed by two
        // empty lines.
        EXPECT_EQ(lido.value("antes").toArray(), (QJsonArray{"documento.odt", "", ""}));
        const QJsonArray tabela = lido.value("linhas").toArray();
        ASSERT_EQ(tabela.size(), n + 1);
        for (int r = 0; r <= linhas.size(); ++r) {
            const QJsonArray linha = tabela.at(r).toArray();
            ASSERT_EQ(linha.size(), ordem.size());
            for (int c = 0; c < ordem.size(); ++c) {
                const QJsonObject celula = linha.at(c).toObject();
                EXPECT_EQ(celula.value("texto").toString(),
                          r == 0 ? ordem.at(c) : linhas.at(r - 1).at(c))
                    << "linha " << r + 1 << ", coluna " << c + 1;
                // Only the header row is bold.
                EXPECT_EQ(celula.value("negrito").toBool(), r == 0) << r << "," << c;
            }
        }
        const QString texto = teste::textoDoDocumento(documento);
        for (const QString& t :
             {ordem.at(0), linhas.at(0).at(1), linhas.at(n - 1).at(1), QString("007")})
            EXPECT_TRUE(texto.contains(t)) << t.toStdString();
    }

    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              (QStringList{"O ARQUIVO: " + planilha + " FOI CRIADO COM SUCESSO.",
                           "O ARQUIVO: " + documento + " FOI CRIADO COM SUCESSO."}));
    // Both files are announced, but only the document is passed to the opening hook.
    EXPECT_EQ(m_abertos, QStringList{documento});  // only the document is opened
}

TEST_F(TfExportTest, DatasetVazioGravaSoOCabecalho) {
    // No NUMMATRIC is negative, so the query returns no rows.
    auto vazio = abrirDados(QString::fromLatin1(kSql) + " WHERE NUMMATRIC < 0");
    for (Destino d : {Destino::Csv, Destino::Excel, Destino::Word}) {
        const int r = executar(*vazio, [&](TfExport& j) {
            j.defineDestino(d);
            // After Nome (index 1) leaves, index 0 is still Matrícula, so the columns are Nome
            // then Matrícula.
            selecionar(*j.LstCampos, {1});
            j.BtnIncluirClick();
            selecionar(*j.LstCampos, {0});
            j.BtnIncluirClick();
            j.EdtNome->setText("vazio");
            j.BtnOKClick();
        });
        EXPECT_EQ(r, QDialog::Accepted);
    }
    QFile csv(naPasta("vazio.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), QByteArray("Nome;Matr\xED"
                                        "cula\r\n"));
    const QJsonArray planilha = teste::lerPlanilha(naPasta("vazio.xlsx")).value("linhas").toArray();
    ASSERT_EQ(planilha.size(), 1);
    EXPECT_EQ(planilha.at(0).toArray().at(1).toObject().value("valor").toString(), "Matrícula");
    EXPECT_EQ(teste::lerDocumento(naPasta("vazio.odt")).value("linhas").toArray().size(), 1);
    // An empty result still counts as a successful export for each of the three destinations.
    EXPECT_EQ(dialogos.textos(Tipo::Informacao).size(), 3);
}

TEST_F(TfExportTest, NovoArquivoACadaVezOuSubstituido) {
    struct Caso {
        Destino destino;
        bool marcado;
        QStringList arquivos;
    };
    const QList<Caso> casos = {
        {Destino::Excel, true, {"x.xlsx", "x (2).xlsx"}},
        {Destino::Excel, false, {"x.xlsx"}},
        {Destino::Word, true, {"x.odt", "x (2).odt"}},
        {Destino::Word, false, {"x.odt"}},
        {Destino::Csv, true, {"x.csv"}},  // the box is hidden for CSV: the text is always replaced
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivos.constLast().toStdString() +
                     (c.marcado ? " marcado" : " desmarcado"));
        // A fresh folder per case, so each case sees only its own two exports.
        QTemporaryDir pasta;
        m_config.textos.pastaExportacao = pasta.path();
        dialogos.limpar();
        const auto marcar = [&](TfExport& j) { j.ChkNovaPasta->setChecked(c.marcado); };
        ASSERT_EQ(exportarCampos(c.destino, "x", {"Matrícula"}, marcar), QDialog::Accepted);
        ASSERT_EQ(exportarCampos(c.destino, "x", {"Nome"}, marcar), QDialog::Accepted);
        QStringList esperados = c.arquivos;
        esperados.sort();
        EXPECT_EQ(arquivosEm(pasta.path()), esperados);
        // The second message names the file written last.
        const QString ultimo = pasta.path() + "/" + c.arquivos.constLast();
        EXPECT_EQ(dialogos.textos(Tipo::Informacao).value(1),
                  "O ARQUIVO: " + ultimo + " FOI CRIADO COM SUCESSO.");
        if (c.destino == Destino::Csv) {
            QFile f(ultimo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(
                f.readAll().startsWith("Nome\r\n"));  // the second export replaced the first
        } else if (c.destino == Destino::Excel) {
            const QJsonArray linhas = teste::lerPlanilha(ultimo).value("linhas").toArray();
            EXPECT_EQ(linhas.at(0).toArray().at(0).toObject().value("valor").toString(), "Nome");
        } else {
            const QJsonArray linhas = teste::lerDocumento(ultimo).value("linhas").toArray();
            EXPECT_EQ(linhas.at(0).toArray().at(0).toObject().value("texto").toString(), "Nome");
        }
    }
}

TEST_F(TfExportTest, RegrasDoNomeAoMostrar) {
    const QString pasta = m_pasta.path();
    struct Caso {
        QString pastaConfigurada;
        QString nomeAntes;
        QString esperado;
    };
    // The name shown on opening: empty becomes folder plus the dataset's object name, a trailing
    // slash on the folder is not doubled, a bare name gets the folder, and a full path is kept.
    const QList<Caso> casos = {
        {pasta, "", pasta + "/QryRelServidores"},
        {pasta + "/", "", pasta + "/QryRelServidores"},
        {pasta, "maio", pasta + "/maio"},
        {pasta, "/var/tmp/relatorios/maio", "/var/tmp/relatorios/maio"},
        {pasta, pasta + "/maio",
         pasta + "/maio"},  // a second showing does not prepend the folder again
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pastaConfigurada.toStdString() + " + '" + c.nomeAntes.toStdString() + "'");
        m_config.textos.pastaExportacao = c.pastaConfigurada;
        // Set on the shared window before it is shown, where the rules above apply to it.
        m_janela->EdtNome->setText(c.nomeAntes);
        executar(*m_dados, [&](TfExport& j) { EXPECT_EQ(j.EdtNome->text(), c.esperado); });
    }

    // After an export the name keeps its folder, once.
    ASSERT_EQ(exportarCampos(Destino::Csv, "junho", {"Nome"}), QDialog::Accepted);
    // The name is kept without the extension added to the file.
    executar(*m_dados, [&](TfExport& j) { EXPECT_EQ(j.EdtNome->text(), pasta + "/junho"); });

    // A dataset without a name.
    m_janela->EdtNome->clear();
    db::Dataset semNome(m_dm->ADOConnecOracle());
    semNome.defineSql(QString::fromLatin1(kSql));
    semNome.abrir();
    // A dataset with no object name falls back to "exportacao".
    executar(semNome, [&](TfExport& j) { EXPECT_EQ(j.EdtNome->text(), pasta + "/exportacao"); });
}

TEST_F(TfExportTest, BuscaArquivoPoeOCaminhoEscolhidoNoNome) {
    const QString escolhido = naPasta("escolhido.csv");
    // The scripted file dialog answers in order: first with this path, then with an empty string,
    // as when the user gives up.
    dialogos.planejarArquivo(escolhido);
    dialogos.planejarArquivo("");  // gave up: the name stays
    const int r = executar(*m_dados, [&](TfExport& j) {
        j.defineDestino(Destino::Csv);
        j.BtnIncluirTodosClick();
        j.BtnBuscaArquivoClick();
        EXPECT_EQ(j.EdtNome->text(), escolhido);
        j.BtnBuscaArquivoClick();
        EXPECT_EQ(j.EdtNome->text(), escolhido);
        j.BtnOKClick();
    });
    EXPECT_EQ(r, QDialog::Accepted);
    // The chosen name already ends in .csv, and only escolhido.csv is written, with no second
    // extension added.
    EXPECT_EQ(arquivosEm(m_pasta.path()), QStringList{"escolhido.csv"});
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{"O ARQUIVO: " + escolhido + " FOI CRIADO COM SUCESSO."});
}

TEST_F(TfExportTest, FalhasMostramAMensagemENadaComoSucesso) {
    const QString semPasta = naPasta("nao-existe/arquivo");
    struct Caso {
        Destino destino;
        QString nome;
        QString separador;
        Tipo tipo;
        QString mensagemContem;
    };
    // A missing folder is an error naming the full path with its extension; a blank separator is
    // an error; a blank name, spaces included, is a warning whose text depends on the destination.
    const QList<Caso> casos = {
        {Destino::Csv, semPasta, ";", Tipo::Erro,
         "Não foi possível criar o arquivo " + semPasta + ".csv"},
        {Destino::Excel, semPasta, ";", Tipo::Erro,
         "Não foi possível criar o arquivo " + semPasta + ".xlsx"},
        {Destino::Word, semPasta, ";", Tipo::Erro,
         "Não foi possível criar o arquivo " + semPasta + ".odt"},
        {Destino::Csv, "ok", "", Tipo::Erro, "Informe o separador de colunas."},
        {Destino::Csv, "  ", ";", Tipo::Aviso, "Informe o nome do arquivo."},
        {Destino::Word, "", ";", Tipo::Aviso, "Informe o título do documento."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagemContem.toStdString());
        dialogos.limpar();
        // Puts the shared dataset back on its first row before each case.
        m_dados->primeiro();
        const int r = exportarCampos(c.destino, c.nome, {"Nome", "CEP"},
                                     [&](TfExport& j) { j.EdtSeparador->setText(c.separador); });
        // The window stays open with the user's choices.
        EXPECT_NE(r, QDialog::Accepted);
        // The lists are read after executar returns and still hold what the user chose.
        EXPECT_EQ(textos(*m_janela->LstExportar), (QStringList{"Nome", "CEP"}));
        // Exactly one message, so a failure is never followed by a success message.
        ASSERT_EQ(dialogos.registros().size(), 1);
        EXPECT_EQ(dialogos.registros().first().tipo, c.tipo);
        EXPECT_TRUE(dialogos.registros().first().texto.contains(c.mensagemContem))
            << dialogos.registros().first().texto.toStdString();
        EXPECT_TRUE(arquivosEm(m_pasta.path()).isEmpty());
    }
    EXPECT_TRUE(m_abertos.isEmpty());
}

TEST_F(TfExportTest, RegistroEmEdicaoNaoEGravadoPelaExportacao) {
    db::Dataset tabela(m_dm->ADOConnecOracle());
    tabela.setObjectName("QryCargos");
    tabela.defineSql("SELECT CODUSUARIO, NOME FROM VORK_USUARIOS ORDER BY CODUSUARIO");
    // The update table lets the dataset enter edit mode, which is the state the export must
    // refuse.
    tabela.defineTabelaAtualizacao("VORK_USUARIOS", {"CODUSUARIO"});
    tabela.abrir();
    const QString nome = tabela.campo("NOME").texto();
    tabela.editar();
    // The new value is only in the edit buffer, not yet written.
    tabela.campo("NOME").defineValor("Alterado sem gravar");
    const int r = executar(tabela, [&](TfExport& j) {
        j.BtnIncluirTodosClick();
        j.EdtNome->setText("edicao");
        j.BtnOKClick();
    });
    EXPECT_NE(r, QDialog::Accepted);
    EXPECT_EQ(dialogos.textos(Tipo::Erro),
              QStringList{"Grave ou cancele o registro em edição antes de exportar."});
    // The refusal leaves the edit in progress and writes nothing to the database.
    EXPECT_TRUE(tabela.editando());
    EXPECT_EQ(conexao()
                  .valor("SELECT NOME FROM VORK_USUARIOS WHERE CODUSUARIO = :C",
                         {{"C", tabela.campo("CODUSUARIO").valor()}})
                  .toString(),
              nome);
    EXPECT_TRUE(arquivosEm(m_pasta.path()).isEmpty());
    // Ends the edit so the dataset is not left editing when the test finishes.
    tabela.cancelar();
}

// Every servant once per campus: more rows than a dataset reads when it
// opens, so the export cannot take them from the dataset's memory.
constexpr const char* kSqlMuitas =
    "SELECT S.NUMMATRIC, S.NOME, S.CEP, S.DTNASC, S.IDADE FROM VORK_VW_SERVIDORES S, "
    "VORK_UNIDADES U ORDER BY S.NUMMATRIC DESC, U.CODUNIDADE";

// The rows of a fully read dataset as the user sees them.
QList<QStringList> textosDoDataset(db::Dataset& ds) {
    // Walks the whole dataset from its first row, so every row is read into memory.
    QList<QStringList> linhas;
    for (ds.primeiro(); !ds.noFim(); ds.proximo()) {
        QStringList l;
        for (int i = 0; i < ds.quantidadeCampos(); ++i) l << ds.campo(i).texto();
        linhas.append(l);
    }
    return linhas;
}

// The three formats each direct-export test repeats.
const QList<exportacao::FormatoExportacao> kFormatos = {exportacao::FormatoExportacao::Csv,
                                                        exportacao::FormatoExportacao::Xlsx,
                                                        exportacao::FormatoExportacao::Odt};

TEST_F(TfExportTest, ArquivosTemAsLinhasDoComandoNaOrdemSemCarregarODataset) {
    // Read first: on the server, opening a dataset makes the others finish reading.
    auto referencia = abrirDados(QString::fromLatin1(kSqlMuitas));
    const QList<QStringList> esperadas = textosDoDataset(*referencia);
    auto dados = abrirDados(QString::fromLatin1(kSqlMuitas));
    // Moves off the first row to show the export restores neither position nor reading state.
    dados->irPara(2);
    const int lidas = dados->linhasLidas();
    ASSERT_GT(esperadas.size(), lidas) << "the dataset should still be reading";
    // A column order unlike the query's, to check the files follow the given order.
    const QList<int> campos = {1, 0, 3, 2, 4};

    for (const auto formato : kFormatos) {
        const QString caminho = naPasta("muitas" + exportacao::extensaoDe(formato));
        SCOPED_TRACE(caminho.toStdString());
        int total = -1, feitos = 0;
        {
            // Format, path, title and separator, the same settings the window passes to the
            // writer.
            auto escritor = framework::criarEscritor({formato, caminho, "Muitas", ";"});
            const auto resultado = framework::exportarDataset(
                *dados, campos, *escritor,
                {[&](int t) { total = t; }, [&](int n) { return (feitos = n) > 0; }});
            EXPECT_EQ(resultado, framework::ResultadoExportacao::Concluida);
        }
        EXPECT_EQ(total, esperadas.size());
        EXPECT_EQ(feitos, esperadas.size());
        // The dataset has read no more rows and is still on row 2.
        EXPECT_EQ(dados->linhasLidas(), lidas);
        EXPECT_EQ(dados->linhaAtual(), 2);

        // Each file read back by its own reader, every cell as the user saw it.
        QList<QStringList> lidasDoArquivo;
        if (formato == exportacao::FormatoExportacao::Csv) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QStringDecoder cp1252("windows-1252");
            // The text ends with CR LF, so the split gives an empty last piece; mid drops it and
            // the header, e.g. "H\r\nA\r\nB\r\n" gives H, A, B and "", of which mid keeps A and B.
            const QStringList linhas = QString(cp1252(f.readAll())).split("\r\n");
            for (const QString& l : linhas.mid(1, linhas.size() - 2))
                lidasDoArquivo << l.split(';');
        } else if (formato == exportacao::FormatoExportacao::Xlsx) {
            const QJsonArray linhas = teste::lerPlanilha(caminho).value("linhas").toArray();
            for (qsizetype r = 1; r < linhas.size(); ++r) {
                QStringList l;
                for (const auto& c : linhas.at(r).toArray()) {
                    const QJsonObject celula = c.toObject();
                    const QJsonValue v = celula.value("valor");
                    // A cell marked "d" is a date; its format tells whether the user saw the date
                    // alone or with the time.
                    if (celula.value("dado").toString() == "d") {
                        // A date cell, shown through its format.
                        const QDateTime d =
                            QDateTime::fromString(v.toString(), "yyyy-MM-dd HH:mm:ss");
                        l << d.toString(celula.value("formato").toString() == "dd/mm/yyyy"
                                            ? "dd/MM/yyyy"
                                            : "dd/MM/yyyy HH:mm:ss");
                    } else {
                        // JSON numbers come back as doubles and are shown as whole numbers.
                        l << (v.isDouble() ? QString::number(v.toInteger()) : v.toString());
                    }
                }
                lidasDoArquivo << l;
            }
        } else {
            const QJsonArray linhas = teste::lerDocumento(caminho).value("linhas").toArray();
            for (qsizetype r = 1; r < linhas.size(); ++r) {
                QStringList l;
                for (const auto& c : linhas.at(r).toArray())
                    l << c.toObject().value("texto").toString();
                lidasDoArquivo << l;
            }
        }
        ASSERT_EQ(lidasDoArquivo.size(), esperadas.size());
        for (qsizetype r = 0; r < esperadas.size(); ++r) {
            QStringList esperada;
            // Each expected row reordered by campos, as the file was written.
            for (int c : campos) esperada << esperadas.at(r).at(c);
            ASSERT_EQ(lidasDoArquivo.at(r), esperada) << "linha " << r + 1;
        }
    }
}

TEST_F(TfExportTest, ExportacaoCanceladaNaoDeixaArquivoNemEstragaOAnterior) {
    auto dados = abrirDados(QString::fromLatin1(kSqlMuitas));
    for (const auto formato : kFormatos) {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("antigo" + exportacao::extensaoDe(formato));
        {
            QFile antigo(caminho);
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            antigo.write("antigo");
        }
        {
            auto escritor = framework::criarEscritor({formato, caminho, "Antigo", ";"});
            const auto resultado = framework::exportarDataset(*dados, {0, 1}, *escritor,
                                                              {{}, [](int n) { return n < 100; }});
            EXPECT_EQ(resultado, framework::ResultadoExportacao::Cancelada);
        }
        QFile lido(caminho);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        EXPECT_EQ(lido.readAll(), QByteArray("antigo"));
        // Hidden files are listed too, so no leftover file of any kind remains beside the
        // original.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{lido.fileName().section('/', -1)});
    }
}

TEST_F(TfExportTest, CancelarOuEscDuranteAExportacaoParaSemArquivoEAJanelaFica) {
    auto dados = abrirDados(QString::fromLatin1(kSqlMuitas));
    struct Caso {
        const char* nome;
        std::function<void(TfExport&)> interromper;
    };
    // Three ways to interrupt: the Cancelar button, the Esc key and closing the window.
    const QList<Caso> casos = {
        {"Cancelar", [](TfExport& j) { j.BtnCancelar->click(); }},
        {"Esc", [](TfExport& j) { QTest::keyClick(&j, Qt::Key_Escape); }},
        {"fechar a janela", [](TfExport& j) { j.close(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.limpar();
        const int r = executar(*dados, [&](TfExport& j) {
            // Shown for real here, so the key press and close act on a visible window.
            j.show();
            j.defineDestino(Destino::Excel);
            j.BtnIncluirTodosClick();
            j.EdtNome->setText("cancelada");
            // Acts as the user would while the rows are being written.
            bool exportando = false;
            // A zero timer fires only once the event loop runs, which here is during the export
            // started by the click below.
            QTimer::singleShot(0, &j, [&] {
                // True only if the OK button and the chosen list are disabled while rows are
                // written.
                exportando = !j.BtnOK->isEnabled() && !j.LstExportar->isEnabled();
                c.interromper(j);
            });
            j.BtnOKClick();
            EXPECT_TRUE(exportando) << "the choices are locked during the export";
            // The interruption stops the export without closing the window, and the controls come
            // back with the bar at 0.
            EXPECT_TRUE(j.isVisible());
            EXPECT_TRUE(j.BtnOK->isEnabled());
            EXPECT_TRUE(j.LstExportar->isEnabled());
            EXPECT_EQ(j.BarraProgresso->value(), 0);
            j.hide();
        });
        EXPECT_NE(r, QDialog::Accepted);
        EXPECT_EQ(dialogos.textos(Tipo::Informacao),
                  QStringList{"Exportação cancelada: nenhum arquivo foi gravado."});
        EXPECT_TRUE(arquivosEm(m_pasta.path()).isEmpty());
    }

    // Not exporting, Cancelar closes the window.
    const int r = executar(*dados, [&](TfExport& j) { j.BtnCancelar->click(); });
    EXPECT_EQ(r, QDialog::Rejected);
}

TEST_F(TfExportTest, BarraDeProgressoVaiAteOTotalDeLinhasDoComando) {
    auto referencia = abrirDados(QString::fromLatin1(kSqlMuitas));
    // Counts every row of the command, more than the second dataset has read on opening.
    const int n = referencia->contagem();
    auto dados = abrirDados(QString::fromLatin1(kSqlMuitas));
    ASSERT_GT(n, dados->linhasLidas());
    const int r = executar(*dados, [&](TfExport& j) {
        j.BtnIncluirTodosClick();
        j.EdtNome->setText("progresso");
        j.BtnOKClick();
        // The bar runs to the command's full row count, not to the rows the dataset has read.
        EXPECT_EQ(j.BarraProgresso->maximum(), n);
        EXPECT_EQ(j.BarraProgresso->value(), n);
    });
    EXPECT_EQ(r, QDialog::Accepted);
}

}  // namespace
