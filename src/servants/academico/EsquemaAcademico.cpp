/*
 * Defines the academic database's tables (persons, teachers, staff and user accounts) as DefTabela
 * values and packs them into a schema module. catalogar registers the definitions, migracoes has
 * one step that creates all four tables, and preencherDemo inserts sample rows.
 * prepararBancoAcademico adds that module to a registry and applies its migrations. When demo
 * parameters are given and PESSOAS is empty, it also fills the sample rows inside one transaction.
 * PESSOAS comes first in both table lists because the other three tables hold foreign keys to it.
 */
#include "servants/academico/EsquemaAcademico.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include "platform/db/Conexao.h"
#include "platform/db/GuardaTransacao.h"
#include "servants/academico/RegrasAcademico.h"

namespace rh::servants {

using namespace db;

namespace {

// Builds the foreign-key clause from a column to PESSOAS' key; the three tables that point at a
// person use it.
QString fkPessoa(const QString& coluna) {
    return "FOREIGN KEY (" + coluna + ") REFERENCES PESSOAS (COD_PESSOA)";
}

// COD_PESSOA is the key, and only POSSUI_FOTO and NOME_PESSOA are wrapped in obrigatoria.
DefTabela pessoas() {
    return {QStringLiteral("PESSOAS"),
            {chave(inteiro("COD_PESSOA")),
             obrigatoria(inteiro("POSSUI_FOTO")),
             dataHora("DT_CADASTRO"),
             inteiro("COD_ORGAO_EXPEDIDOR"),
             inteiro("COD_NATURALIDADE"),
             inteiro("COD_NACIONALIDADE"),
             inteiro("COD_GRAU_INSTRUCAO"),
             inteiro("COD_ESTADO_CIVIL"),
             inteiro("COD_DISTRITO"),
             inteiro("COD_CIDADE"),
             inteiro("ANO_RESERVISTA"),
             texto("SEXO", 1),
             obrigatoria(texto("NOME_PESSOA", 100)),
             texto("ZONA_ELE", 10),
             texto("TITULO_ELE", 20),
             data("DATA_TITULO_ELE"),
             texto("SECAO_ELE", 10),
             texto("ESTADO_TITULO_ELE", 2),
             texto("TIPO_SANGUINEO", 10),
             texto("TEXTO_SEM_ACENTO", 100),
             texto("TEXTO_ENCODED", 100),
             texto("TEL_RESIDENCIAL", 20),
             texto("CELULAR", 20),
             texto("RESERVISTA", 20),
             texto("REGIAO_MILITAR", 10),
             texto("NOME_PAI", 100),
             texto("NOME_MAE", 100),
             texto("IDENTIDADE_NUMERO", 20),
             data("IDENTIDADE_DATA"),
             texto("ESTADO_IDENTIDADE", 2),
             texto("ENDERECO", 100),
             texto("CEP", 9),
             texto("BAIRRO", 50),
             texto("EMAIL", 100),
             texto("COMPLEMENTO", 50),
             data("DT_NASCIMENTO"),
             texto("CPF", 14)},
            {}};
}

// ID_FUNCIONARIO is required and unique among teachers, and COD_PESSOA must name an existing
// person. COD_PESSOA itself is not unique, so one person may have several teacher rows.
DefTabela professores() {
    return {QStringLiteral("PROFESSORES"),
            {chave(inteiro("COD_PROFESSOR")),
             obrigatoria(inteiro("COD_PESSOA")),
             inteiro("SIT_PROFESSOR"),
             inteiro("EAD"),
             inteiro("TIPO_VINCULO"),
             inteiro("TIPO_USUARIO_BIBLIOTECA"),
             texto("SERIE_CTPS", 10),
             texto("RAMAL", 10),
             texto("OBSERVACOES_SITUACAO", 255),
             memo("OBSERVACOES"),
             texto("NOME_INSTITUICAO_PROF_CONVIDADO", 100),
             texto("ESPACO_MATERIAL_AULA", 100),
             data("DT_INICIO_CONTRATO"),
             texto("CTPS", 20),
             inteiro("COR"),
             inteiro("COD_EAD_POLO"),
             texto("COD_CRACHA", 20),
             inteiro("COD_BANCO"),
             inteiro("COD_AGENCIA"),
             obrigatoria(texto("ID_FUNCIONARIO", 20)),
             inteiro("COD_INSTITUICAO"),
             inteiro("COD_DEPARTAMENTO"),
             inteiro("TIPO_REGIME_TRABALHO"),
             inteiro("TIPO_MODALIDADE_CONTRATACAO"),
             inteiro("TITULARIDADE"),
             texto("PIS_PASEP", 20),
             texto("NOME_USUAL", 50),
             data("DT_TERMINO_CONTRATO"),
             data("DT_ADMISSAO"),
             texto("CONTA_CORRENTE", 20)},
            {QStringLiteral("UNIQUE (ID_FUNCIONARIO)"), fkPessoa(QStringLiteral("COD_PESSOA"))}};
}

// Has the same unique ID_FUNCIONARIO and person key as PROFESSORES, but each table checks them on
// its own, so a staff row and a teacher row may share an ID_FUNCIONARIO.
DefTabela funcionarios() {
    return {QStringLiteral("FUNCIONARIOS"),
            {chave(inteiro("COD_FUNCIONARIO")), obrigatoria(inteiro("COD_PESSOA")),
             texto("SIT_FUNCIONARIO", 1), inteiro("TIPO_REGIME_TRABALHO"),
             inteiro("TIPO_MODALIDADE_CONTRATACAO"), obrigatoria(texto("ID_FUNCIONARIO", 20)),
             inteiro("COD_INSTITUICAO"), texto("CARGO", 100), data("DT_ADMISSAO"),
             texto("NOME_USUAL", 50)},
            {QStringLiteral("UNIQUE (ID_FUNCIONARIO)"), fkPessoa(QStringLiteral("COD_PESSOA"))}};
}

// Keyed by LOGIN. __COD_PESSOA may be null, and when it is set it must name a person.
DefTabela usuarios() {
    return {QStringLiteral("FW_USUARIOS"),
            {chave(texto("LOGIN", 60)), obrigatoria(texto("SENHA", 24)), texto("NOME_USUARIO", 150),
             inteiro("__ANO_LET_CORRENTE"), inteiro("__PERIODO_LET_CORRENTE"),
             inteiro("__COD_INSTITUICAO_CORRENTE"), inteiro("__COD_PESSOA"),
             inteiro("TEMPO_LOGOFF"), texto("DESC_MODULO_DEFAULT", 50),
             inteiro("DUPLO_CLIQUE_EDITAR"), inteiro("__COD_BIBLIOTECA_CORRENTE"),
             inteiro("OCULTAR_AO_MINIMIZAR"), texto("LOGIN_AD", 120), inteiro("COD_DOMINIO")},
            {fkPessoa(QStringLiteral("__COD_PESSOA"))}};
}

void catalogar(Catalogo& catalogo) {
    // Registers the same four definitions that the migration creates, so the catalogue and the
    // created tables agree.
    for (const auto& t : {pessoas(), professores(), funcionarios(), usuarios()})
        catalogo.registrar(t);
}

std::vector<Migracao> migracoes() {
    // A single step, numbered 1, of module kModuloAcademico. It creates the four tables in order,
    // PESSOAS first, so that the other tables' foreign keys have their target.
    return {{QString::fromLatin1(kModuloAcademico), 1,
             QStringLiteral("pessoas, professores, funcionários e usuários do acadêmico"),
             [](Conexao& c) {
                 for (const auto& t : {pessoas(), professores(), funcionarios(), usuarios()})
                     criarTabela(c, t);
             }}};
}

// People the academic system registered itself before any export: teachers
// and staff hired by the academic departments, with their accounts. Their
// ID_FUNCIONARIO values (9xxxxxx) are outside the servants' registration
// numbers, so every demo servant's first export creates new rows.
void preencherDemo(Conexao& c, const nucleo::ParametrosDemo& parametros) {
    static const char* const nomes[] = {
        "MARIA DAS GRAÇAS FERREIRA", "JOÃO BATISTA DE OLIVEIRA",   "ANTÔNIA CONCEIÇÃO SILVA",
        "FRANCISCO DE ASSIS COSTA",  "LÚCIA HELENA DO NASCIMENTO", "RAIMUNDO NONATO PEREIRA",
        "ANA CLÁUDIA MONTEIRO",      "JOSÉ RIBAMAR SOUSA",         "CLÁUDIA REGINA BARBOSA",
        "PEDRO HENRIQUE D'ÁVILA",    "SÔNIA MARIA GONÇALVES",      "LUIZ CARLOS DA CUNHA",
        "TEREZINHA DE JESUS LIMA",   "MARCOS ANTÔNIO CARDOSO",     "RITA DE CÁSSIA MENDES",
        "SEBASTIÃO ALVES DA SILVA",  "FÁTIMA CRISTINA ARAÚJO",     "EDSON LUÍS TEIXEIRA",
        "VERA LÚCIA CORRÊA",         "JORGE LUIZ PINHEIRO"};
    // Between 1 and 20 people: a servant count of 0 or less still gives one, and 50 gives twenty.
    const int quantidade = std::min<int>(int(std::size(nomes)), std::max(parametros.servidores, 1));
    // A fixed registration moment; each person is registered 17 days after the previous one.
    const QDateTime cadastro(QDate(2023, 2, 6), QTime(8, 0));
    for (int i = 0; i < quantidade; ++i) {
        const QString nome = QString::fromUtf8(nomes[i]);
        // Person code i + 1 and identifier 9000001 + i: the third person (i = 2) gets code 3 and
        // ID_FUNCIONARIO 9000003.
        const int cod = i + 1;
        const QString id = QString::number(9000001 + i);
        // The login joins the first and last words of the name, without accents and in lower case,
        // with a dot between them. LOGIN is the account table's key, so each name's first and last
        // words together must differ from every other name's.
        const QString login =
            (RetiraAcentos(nome.section(' ', 0, 0)) + '.' + RetiraAcentos(nome.section(' ', -1)))
                .toLower();
        // SEXO is "M" when i % 3 == 1 and "F" otherwise, and the birth date advances 641 days per
        // person. The CPF is 90000000000 + i × 1234567, zero-filled to eleven digits before
        // formatting, so i = 1 gives 90001234567.
        c.executar(
            QStringLiteral("INSERT INTO PESSOAS (COD_PESSOA, POSSUI_FOTO, DT_CADASTRO, SEXO, "
                           "NOME_PESSOA, TEXTO_SEM_ACENTO, TEXTO_ENCODED, DT_NASCIMENTO, CPF) "
                           "VALUES (:C, 0, :D, :S, :N, :T, :E, :DN, :CPF)"),
            {{"C", cod},
             {"D", cadastro.addDays(qint64(i) * 17)},
             {"S", QString::fromLatin1(i % 3 == 1 ? "M" : "F")},
             {"N", nome},
             {"T", textoSemAcento(nome)},
             {"E", textoCodificado(nome)},
             {"DN", QDate(1962, 3, 1).addDays(qint64(i) * 641)},
             {"CPF", cpfFormatado(QStringLiteral("%1").arg(90000000000LL + qlonglong(i) * 1234567,
                                                           11, 10, QChar('0')))}});
        // Every fourth person (i = 3, 7, 11, 15, 19) becomes staff with a fixed post and situation
        // 'A'; the rest become teachers. The full list therefore gives 15 teachers and 5 staff.
        const bool professor = i % 4 != 3;
        // The teacher row reuses the person code as its own key and writes the identifier to both
        // COD_CRACHA and ID_FUNCIONARIO. It spreads institutions over 101–106 and departments over
        // 201–206 by i % 6, alternates regime 1 and 2 by parity, and passes 5–10 to titularidade.
        if (professor)
            c.executar(
                QStringLiteral("INSERT INTO PROFESSORES (COD_PROFESSOR, COD_PESSOA, "
                               "SIT_PROFESSOR, EAD, TIPO_USUARIO_BIBLIOTECA, COD_CRACHA, "
                               "ID_FUNCIONARIO, COD_INSTITUICAO, COD_DEPARTAMENTO, "
                               "TIPO_REGIME_TRABALHO, TIPO_MODALIDADE_CONTRATACAO, "
                               "TITULARIDADE, NOME_USUAL, DT_ADMISSAO) VALUES (:P, :C, 1, 0, "
                               "0, :ID, :ID, :I, :DP, :R, 3, :TI, :NU, :DA)"),
                {{"P", cod},
                 {"C", cod},
                 {"ID", id},
                 {"I", 101 + i % 6},
                 {"DP", 201 + i % 6},
                 {"R", i % 2 == 0 ? 1 : 2},
                 {"TI", titularidade(5 + i % 6)},
                 {"NU", nomeUsualProfessor(FormatarNome(nome))},
                 {"DA", QDate(2008, 8, 1).addDays(qint64(i) * 97)}});
        else
            c.executar(QStringLiteral("INSERT INTO FUNCIONARIOS (COD_FUNCIONARIO, COD_PESSOA, "
                                      "SIT_FUNCIONARIO, TIPO_REGIME_TRABALHO, "
                                      "TIPO_MODALIDADE_CONTRATACAO, ID_FUNCIONARIO, "
                                      "COD_INSTITUICAO, CARGO, DT_ADMISSAO, NOME_USUAL) VALUES "
                                      "(:F, :C, 'A', 2, 1, :ID, :I, :CG, :DA, :NU)"),
                       {{"F", cod},
                        {"C", cod},
                        {"ID", id},
                        {"I", 101 + i % 6},
                        {"CG", QStringLiteral("SECRETÁRIO ACADÊMICO")},
                        {"DA", QDate(2010, 3, 1).addDays(qint64(i) * 53)},
                        {"NU", nomeUsualFuncionario(nome)}});
        // Each person also gets an account. SENHA gets a 24-digit upper-case hexadecimal text
        // derived from i, and the shown name is the formatted name followed by the identifier in
        // parentheses. The institution matches the one in the person's teacher or staff row.
        c.executar(QStringLiteral(
                       "INSERT INTO FW_USUARIOS (LOGIN, SENHA, NOME_USUARIO, __ANO_LET_CORRENTE, "
                       "__PERIODO_LET_CORRENTE, __COD_INSTITUICAO_CORRENTE, __COD_PESSOA, "
                       "TEMPO_LOGOFF, DESC_MODULO_DEFAULT, DUPLO_CLIQUE_EDITAR, "
                       "__COD_BIBLIOTECA_CORRENTE, OCULTAR_AO_MINIMIZAR, LOGIN_AD, COD_DOMINIO) "
                       "VALUES (:L, :S, :N, 2024, 1, :I, :C, 20, :M, 0, 1, 0, :AD, 1)"),
                   {{"L", login},
                    {"S", QStringLiteral("%1")
                              .arg(quint64(0xA5A5A5A5ull * (i + 1)), 24, 16, QChar('0'))
                              .toUpper()},
                    {"N", QString(FormatarNome(nome) + " (" + id + ")")},
                    {"I", 101 + i % 6},
                    {"C", cod},
                    {"M", QStringLiteral("CONFIGURAÇÃO")},
                    {"AD", QString("uid=" + login + ",ou=People")}});
    }
}

}  // namespace

// Bundles the module name with catalogar, migracoes and preencherDemo; the fourth member is passed
// empty.
nucleo::ModuloEsquema moduloAcademico() {
    return {QString::fromLatin1(kModuloAcademico), catalogar, migracoes, {}, preencherDemo};
}

int prepararBancoAcademico(Conexao& conexao, std::optional<nucleo::ParametrosDemo> demo) {
    // Checked before anything else, so no registry is built and no migration runs on that dialect.
    if (conexao.dialeto().nome() == QLatin1String("sqlserver")) return 0;
    nucleo::RegistroEsquemas registro;
    registro.adicionar(moduloAcademico());
    // This count is what the function returns, whether or not demo rows are added afterwards.
    const int aplicadas = registro.aplicarMigracoes(conexao);
    // Demo rows go only into an empty PESSOAS, so a later call with demo parameters adds nothing
    // and the fixed codes never meet existing rows.
    if (demo && conexao.valor(QStringLiteral("SELECT COUNT(*) FROM PESSOAS")).toInt() == 0) {
        // The sample rows are confirmed together only after every insert succeeds; an exception
        // skips confirmar.
        GuardaTransacao transacao(conexao);
        registro.preencherDemo(conexao, *demo);
        transacao.confirmar();
    }
    return aplicadas;
}

}  // namespace rh::servants
