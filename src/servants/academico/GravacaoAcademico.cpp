/*
 * Copies one servant's values into the academic system's tables, choosing between insert and
 * update for each row. gravar drives the work inside one db::GuardaTransacao: gravarPessoa writes
 * PESSOAS and yields the person code, gravarProfessorOuFuncionario writes the teacher or staff row
 * with that code, and gravarUsuario adds the login account on a first export. The colunas* methods
 * only build ordered name/value lists from the servant and the parameters. inserir and atualizar
 * turn those lists into SQL with numbered bound parameters. New keys come from proximoCodigo,
 * which runs the dialect's statements on the same connection and so inside the same transaction.
 */
#include "servants/academico/GravacaoAcademico.h"

#include <QDate>
#include <QStringList>

#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/GuardaTransacao.h"
#include "servants/academico/RegrasAcademico.h"

namespace rh::servants {

namespace {

// A date column of the personnel database as a date value (SQLite hands
// dates over as ISO text); null stays null.
QVariant comoData(const QVariant& v) {
    // A null source value becomes an invalid QVariant, so the column is written as SQL NULL rather
    // than as a date.
    if (v.isNull()) return {};
    QDate d = v.toDate();
    // When toDate fails, the first ten characters are parsed as ISO: "2019-03-05 00:00:00" gives 5
    // March 2019. Text that still does not parse gives null, never an invalid date.
    if (!d.isValid()) d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? QVariant(d) : QVariant();
}

// Null stays null, and any other value is written as its text form. The staff row's CARGO uses
// this.
QVariant textoOuNulo(const QVariant& v) {
    return v.isNull() ? QVariant() : QVariant(v.toString());
}

}  // namespace

GravacaoAcademico::GravacaoAcademico(db::Conexao& academico, const ServidorExportacao& servidor,
                                     ParametrosGravacaoAcademico parametros)
    : m_conexao(academico), m_servidor(servidor), m_parametros(std::move(parametros)) {}

qlonglong GravacaoAcademico::pessoaExistente() {
    // The table is chosen by the same category test as gravarProfessorOuFuncionario, so the lookup
    // and the later write hit the same table.
    const QString tabela = m_servidor.tecnicoAdministrativo() ? QStringLiteral("FUNCIONARIOS")
                                                              : QStringLiteral("PROFESSORES");
    const QVariant pessoa =
        m_conexao.valor("SELECT COD_PESSOA FROM " + tabela + " WHERE ID_FUNCIONARIO = :ID",
                        {{QStringLiteral("ID"), m_servidor.matricula()}});
    // A null result is taken as no earlier export and turned into -1. gravar and
    // gravarProfessorOuFuncionario then treat any value below 1 as new.
    return pessoa.isNull() ? -1 : pessoa.toLongLong();
}

GravacaoAcademico::Colunas GravacaoAcademico::colunasPessoa() const {
    const auto& s = m_servidor;
    const QString nome = s.nome();
    const QString estadoEleitoral = s.doFuncional("ESTADOELEITORAL").toString();
    const QVariant regiaoMilitar = s.doFuncional("REGMILITAR");
    const QVariant cpf = s.doPessoal("CPF");
    const QVariant nulo;
    // On an update these columns are written as well, so each nulo entry overwrites whatever the
    // academic system holds for that person.
    return {
        {"POSSUI_FOTO", 0},
        {"DT_CADASTRO", m_parametros.agora},
        {"COD_ORGAO_EXPEDIDOR", nulo},
        {"COD_NATURALIDADE", nulo},
        {"COD_NACIONALIDADE", nulo},
        {"COD_GRAU_INSTRUCAO", nulo},
        {"COD_ESTADO_CIVIL", nulo},
        {"COD_DISTRITO", nulo},
        {"COD_CIDADE", nulo},
        {"ANO_RESERVISTA", nulo},
        {"SEXO", s.doPessoal("SEXO")},
        {"NOME_PESSOA", nome},
        {"ZONA_ELE", s.doFuncional("ZONAELEITORAL")},
        {"TITULO_ELE", s.doFuncional("TITELEITOR")},
        {"DATA_TITULO_ELE", comoData(s.doFuncional("DTEMISTITELEITORAL"))},
        {"SECAO_ELE", s.doFuncional("SECAOELEITORAL")},
        {"ESTADO_TITULO_ELE", estadoEleitoral.trimmed().isEmpty()
                                  ? QVariant(m_parametros.estadoNatal)
                                  : QVariant(estadoEleitoral)},
        {"TIPO_SANGUINEO", s.doFuncional("TIPOSANGUINEO")},
        {"TEXTO_SEM_ACENTO", textoSemAcento(nome)},
        {"TEXTO_ENCODED", textoCodificado(nome)},
        {"TEL_RESIDENCIAL", s.doPessoal("FONERES")},
        {"CELULAR", s.doPessoal("CELULAR")},
        {"RESERVISTA", s.doFuncional("CERTMILITAR")},
        {"REGIAO_MILITAR",
         regiaoMilitar.isNull() ? nulo : QVariant(regiaoMilitar.toString().left(10))},
        {"NOME_PAI", s.doPessoal("PAI")},
        {"NOME_MAE", s.doPessoal("MAE")},
        {"IDENTIDADE_NUMERO", s.doPessoal("IDENTIDADE")},
        {"IDENTIDADE_DATA", comoData(s.doPessoal("DTEMISSAO"))},
        {"ESTADO_IDENTIDADE", s.doPessoal("CODUF_ORGAOEMISSOR")},
        {"ENDERECO", s.doPessoal("ENDERECO")},
        {"CEP", s.doPessoal("CEP")},
        {"BAIRRO", s.doPessoal("BAIRRO")},
        {"EMAIL", s.doPessoal("EMAIL")},
        {"COMPLEMENTO", s.doPessoal("COMPLEMENTO")},
        {"DT_NASCIMENTO", comoData(s.doPessoal("DTNASC"))},
        {"CPF", cpf.isNull() ? nulo : QVariant(cpfFormatado(cpf.toString()))},
    };
}

GravacaoAcademico::Colunas GravacaoAcademico::colunasProfessor(bool novo) const {
    const auto& s = m_servidor;
    const QVariant nulo;
    // COD_CRACHA and ID_FUNCIONARIO both take the registration number. On an update ID_FUNCIONARIO
    // is also the WHERE key, so it is rewritten with the same value.
    Colunas c = {
        {"SIT_PROFESSOR", 1},
        {"EAD", 0},
        {"TIPO_VINCULO", nulo},
        {"TIPO_USUARIO_BIBLIOTECA", 0},
        {"SERIE_CTPS", nulo},
        {"RAMAL", nulo},
        {"OBSERVACOES_SITUACAO", nulo},
        {"OBSERVACOES", nulo},
        {"NOME_INSTITUICAO_PROF_CONVIDADO", nulo},
        {"ESPACO_MATERIAL_AULA", nulo},
        {"DT_INICIO_CONTRATO", nulo},
        {"CTPS", nulo},
        {"COR", nulo},
        {"COD_EAD_POLO", nulo},
        {"COD_CRACHA", s.matricula()},
        {"COD_BANCO", nulo},
        {"COD_AGENCIA", nulo},
        {"ID_FUNCIONARIO", s.matricula()},
        {"COD_INSTITUICAO", s.codInstituicao},
        {"COD_DEPARTAMENTO", s.codDepartamento},
    };
    // Hours without a regime of their own (25 h) leave the column as it was.
    if (const auto regime = regimeTrabalhoProfessor(s.doFuncional("CARGAHORARIA")))
        c.append({"TIPO_REGIME_TRABALHO", *regime});
    else if (novo)
        c.append({"TIPO_REGIME_TRABALHO", nulo});
    // A "P" category gives modality 1 and any other category 3. TITULARIDADE is null for schooling
    // codes that titularidade does not map.
    c += Colunas{
        {"TIPO_MODALIDADE_CONTRATACAO",
         s.doFuncional("CATEGSERVIDOR").toString() == QLatin1String("P") ? 1 : 3},
        {"TITULARIDADE", titularidade(s.doFuncional("CODESCOLARIDADE"))},
        {"PIS_PASEP", s.doFuncional("PISPASEP")},
        {"NOME_USUAL", nomeUsualProfessor(s.nome())},
        {"DT_TERMINO_CONTRATO", comoData(s.doFuncional("DTSAIDA"))},
        {"DT_ADMISSAO", comoData(s.doFuncional("DTADMISSAO"))},
        {"CONTA_CORRENTE", s.doFuncional("CONTA")},
    };
    return c;
}

GravacaoAcademico::Colunas GravacaoAcademico::colunasFuncionario() const {
    const auto& s = m_servidor;
    // Staff rows always get situation "A", regime 2 and modality 1. NOME_USUAL is empty when the
    // name has no blank.
    return {
        {"SIT_FUNCIONARIO", QStringLiteral("A")},
        {"TIPO_REGIME_TRABALHO", 2},
        {"TIPO_MODALIDADE_CONTRATACAO", 1},
        {"ID_FUNCIONARIO", s.matricula()},
        {"COD_INSTITUICAO", s.codInstituicao},
        {"CARGO", textoOuNulo(s.descricaoCargo)},
        {"DT_ADMISSAO", comoData(s.doFuncional("DTADMISSAO"))},
        {"NOME_USUAL", nomeUsualFuncionario(s.nome())},
    };
}

GravacaoAcademico::Colunas GravacaoAcademico::colunasUsuario(qlonglong codPessoa) const {
    const QString login = m_servidor.login();
    // For "maria da silva" with registration 1234, NOME_USUARIO is "Maria da Silva (1234)". The
    // term is 1 or 2 from the server's month, and LOGIN_AD reuses the trimmed, lower-case login.
    return {
        {"LOGIN", login},
        {"SENHA", m_parametros.senhaInicial.toUpper()},
        {"NOME_USUARIO",
         QString(FormatarNome(m_servidor.nome().trimmed()) + " (" + m_servidor.matricula() + ")")},
        {"__ANO_LET_CORRENTE", m_parametros.anoServidor},
        {"__PERIODO_LET_CORRENTE", periodoLetivo(m_parametros.mesServidor)},
        {"__COD_INSTITUICAO_CORRENTE", m_servidor.codInstituicao},
        {"__COD_PESSOA", codPessoa},
        {"TEMPO_LOGOFF", 20},
        {"DESC_MODULO_DEFAULT", QStringLiteral("CONFIGURAÇÃO")},
        {"DUPLO_CLIQUE_EDITAR", 0},
        {"__COD_BIBLIOTECA_CORRENTE", 1},
        {"OCULTAR_AO_MINIMIZAR", 0},
        {"LOGIN_AD", QString("uid=" + login + ",ou=People")},
        {"COD_DOMINIO", 1},
    };
}

qlonglong GravacaoAcademico::proximoCodigo(const QString& tabela, const QString& coluna) {
    QVariant codigo;
    // Every statement of the dialect's list runs in order. The value kept is the first column of
    // the last SELECT that returned a row. When none did, the null gives 0.
    for (const auto& sql : m_conexao.dialeto().proximoCodigoBloqueado(tabela, coluna)) {
        QSqlQuery q = m_conexao.executar(sql);
        if (q.isSelect() && q.next()) codigo = q.value(0);
    }
    return codigo.toLongLong();
}

// Parameters are numbered: some of the academic system's column names
// ("__COD_PESSOA") would not make parameter names.
void GravacaoAcademico::inserir(const QString& tabela, const Colunas& colunas) {
    QStringList nomes, marcas;
    db::Parametros valores;
    // For columns {COD_PESSOA, POSSUI_FOTO} this builds "INSERT INTO PESSOAS (COD_PESSOA,
    // POSSUI_FOTO) VALUES (:P0, :P1)". Table and column names are concatenated into the text, and
    // only the values are bound.
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        nomes << colunas[i].first;
        marcas << ":P" + QString::number(i);
        valores.insert("P" + QString::number(i), colunas[i].second);
    }
    m_conexao.executar(
        "INSERT INTO " + tabela + " (" + nomes.join(", ") + ") VALUES (" + marcas.join(", ") + ")",
        valores);
}

void GravacaoAcademico::atualizar(const QString& tabela, const Colunas& colunas,
                                  const QString& chave, const QVariant& valorChave) {
    QStringList atribuicoes;
    // The key is bound as :CHAVE, a name the numbered :P0, :P1 … parameters can never take. An
    // example is "UPDATE FUNCIONARIOS SET SIT_FUNCIONARIO = :P0, … WHERE ID_FUNCIONARIO = :CHAVE".
    db::Parametros valores{{QStringLiteral("CHAVE"), valorChave}};
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        atribuicoes << colunas[i].first + " = :P" + QString::number(i);
        valores.insert("P" + QString::number(i), colunas[i].second);
    }
    m_conexao.executar(
        "UPDATE " + tabela + " SET " + atribuicoes.join(", ") + " WHERE " + chave + " = :CHAVE",
        valores);
}

qlonglong GravacaoAcademico::gravarPessoa(qlonglong pessoaExistente) {
    // The code found earlier is checked against PESSOAS itself. Only when that row exists is it
    // updated and the same code returned. Otherwise a fresh code is taken and the row is inserted
    // with COD_PESSOA as its first column.
    const QVariant encontrada =
        m_conexao.valor(QStringLiteral("SELECT COD_PESSOA FROM PESSOAS WHERE COD_PESSOA = :C"),
                        {{QStringLiteral("C"), pessoaExistente}});
    if (!encontrada.isNull()) {
        atualizar(QStringLiteral("PESSOAS"), colunasPessoa(), QStringLiteral("COD_PESSOA"),
                  pessoaExistente);
        return pessoaExistente;
    }
    const qlonglong nova = proximoCodigo(QStringLiteral("PESSOAS"), QStringLiteral("COD_PESSOA"));
    inserir(QStringLiteral("PESSOAS"), Colunas{{"COD_PESSOA", nova}} + colunasPessoa());
    return nova;
}

void GravacaoAcademico::gravarProfessorOuFuncionario(qlonglong pessoaExistente,
                                                     qlonglong codPessoa) {
    const bool tecnico = m_servidor.tecnicoAdministrativo();
    const QString tabela = tecnico ? QStringLiteral("FUNCIONARIOS") : QStringLiteral("PROFESSORES");
    const QString chave =
        tecnico ? QStringLiteral("COD_FUNCIONARIO") : QStringLiteral("COD_PROFESSOR");
    // Whether the row is new comes from pessoaExistente, not from gravarPessoa's result. An
    // existing teacher or staff row is updated by ID_FUNCIONARIO, and its COD_PESSOA and own key
    // are left as they are.
    const bool novo = pessoaExistente < 1;
    const Colunas colunas = tecnico ? colunasFuncionario() : colunasProfessor(novo);
    // A new row gets the person code and a fresh code for its own key column, placed before the
    // built columns.
    if (novo)
        inserir(tabela, Colunas{{QStringLiteral("COD_PESSOA"), codPessoa},
                                {chave, proximoCodigo(tabela, chave)}} +
                            colunas);
    else
        atualizar(tabela, colunas, QStringLiteral("ID_FUNCIONARIO"), m_servidor.matricula());
}

void GravacaoAcademico::gravarUsuario(qlonglong codPessoa) {
    // An account with this login already exists (whatever its name): the
    // academic system's account is kept as it is.
    const QVariant existente =
        m_conexao.valor(QStringLiteral("SELECT COUNT(*) FROM FW_USUARIOS WHERE LOGIN = :L"),
                        {{QStringLiteral("L"), m_servidor.login()}});
    // COUNT(*) is 0 only when no account has this login, and only then is one inserted.
    if (existente.toInt() == 0) inserir(QStringLiteral("FW_USUARIOS"), colunasUsuario(codPessoa));
}

void GravacaoAcademico::gravar(qlonglong pessoaExistente, const Aviso& avisar) {
    // The successes are told once the commit has kept them: a refused commit
    // must not follow a "BEM SUCEDIDA".
    QStringList sucessos;
    db::GuardaTransacao transacao(m_conexao);
    // The person comes first because its code is needed by the teacher or staff row and by the
    // account.
    const qlonglong codPessoa = gravarPessoa(pessoaExistente);
    gravarProfessorOuFuncionario(pessoaExistente, codPessoa);
    sucessos << (m_servidor.tecnicoAdministrativo()
                     ? QStringLiteral("EXPORTAÇÃO DO FUNCIONÁRIO BEM SUCEDIDA!")
                     : QStringLiteral("EXPORTAÇÃO DO PROFESSOR BEM SUCEDIDA!"));
    // The account is attempted only on a first export, when pessoaExistente was -1. Its success
    // line is queued even when gravarUsuario found the login already taken.
    if (pessoaExistente < 1) {
        gravarUsuario(codPessoa);
        sucessos << QStringLiteral("USUÁRIO CRIADO COM SUCESSO NO QACADEMICO!");
    }
    transacao.confirmar();
    // The messages are shown only after confirmar returns. An exception from any earlier step
    // skips this loop.
    for (const QString& s : sucessos) avisar(s);
}

}  // namespace rh::servants
