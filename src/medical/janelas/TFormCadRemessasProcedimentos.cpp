/*
 * Edits RECH_REMESSASPROCEDIMENTOS rows one at a time through the TMasterCad base. The main
 * dataset opens on a statement with no rows, and the search fills it. Before an insert or an edit,
 * the current row is read again from the table by its three-column key, so the change is made on a
 * dataset built from the table statement. Three list datasets (batches, servants, procedures) feed
 * the lookups bound to the key fields. The data panel is enabled only while the dataset is
 * editing, so every action that can change that state ends with atualizarPainel. Saving first
 * checks the servant field and then asks RegrasRemessas whether the triple can be entered.
 */
#include "medical/janelas/TFormCadRemessasProcedimentos.h"

#include <QFrame>
#include <optional>

#include "framework/cadastro/ConstrutorFormulario.h"
#include "medical/regras/RegrasRemessas.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/Dialogos.h"

namespace rh::medical {

namespace {

// The three display columns are typed NULLs under the names the search column list also uses. This
// gives the table statements the fields that the search results show. The casts fix each column's
// type and width.
const QString kColunas = QStringLiteral(
    "SELECT RECH_REMESSASPROCEDIMENTOS.*, CAST(NULL AS VARCHAR(40)) AS NOME, CAST(NULL AS "
    "VARCHAR(50)) AS DESREMESSA, CAST(NULL AS VARCHAR(100)) AS DESPROCEDIMENTO FROM "
    "RECH_REMESSASPROCEDIMENTOS ");
// The condition is never true, so the fields exist but no row is read. The window therefore opens
// empty.
const QString kVazia = kColunas + QStringLiteral("WHERE 0 = 1");
// Reads back exactly one row by its full key. recarregarLinhaAtual binds these three parameters.
const QString kPorChave = kColunas + QStringLiteral(
                                         "WHERE CODREMESSA = :CODREMESSA and CODUSUARIO = "
                                         ":CODUSUARIO and CODPROCEDIMENTO = :CODPROCEDIMENTO");
// The key columns serve twice: as the update key of the table and as the values carried from a
// found row into kPorChave.
const QStringList kChaves = {QStringLiteral("CODREMESSA"), QStringLiteral("CODUSUARIO"),
                             QStringLiteral("CODPROCEDIMENTO")};

}  // namespace

TFormCadRemessasProcedimentos::TFormCadRemessasProcedimentos(nucleo::ContextoJanela& contexto,
                                                             QWidget* parent)
    : TMasterCad(contexto, parent),
      m_qryRemessas(contexto.dm.ADOConnecOracle()),
      m_qryServidores(contexto.dm.ADOConnecOracle()),
      m_qryProcedimentos(contexto.dm.ADOConnecOracle()) {
    setWindowTitle(QStringLiteral("Lançamento de Procedimentos dos Servidores"));
    db::Dataset& q = Query();
    q.defineSql(kVazia);
    q.defineTabelaAtualizacao(QStringLiteral("RECH_REMESSASPROCEDIMENTOS"), kChaves);
    for (const QString& chave : kChaves) q.definirCampo(chave).tag = 1;
    // The three names are computed NULLs, not table columns, so they are marked read-only.
    for (const char* nome : {"NOME", "DESREMESSA", "DESPROCEDIMENTO"}) {
        db::DefCampo& d = q.definirCampo(QString::fromLatin1(nome));
        d.tag = 2;
        d.somenteLeitura = true;
    }
    defineParametrosPesquisa(
        QStringLiteral("RECH_VW_REMESSASPROCEDIMENTOS"),
        QStringLiteral("CONSULTA PROCEDIMENTOS DE SERVIDORES"),
        QStringLiteral(
            "CODREMESSA, CODUSUARIO, CODPROCEDIMENTO, NOME, DESREMESSA, DESPROCEDIMENTO"));

    // The dialect supplies the alphabetical ordering clause, so each list sorts by the database's
    // collation.
    const db::Dialeto& dialeto = m_qryRemessas.conexao().dialeto();
    m_qryRemessas.defineSql(
        QStringLiteral("Select ANOREMESSA || '-' || R.DESCRICAO DESCRICAO, R.CODREMESSA, "
                       "R.ANOREMESSA from RECH_REMESSAS R ORDER BY ") +
        dialeto.ordemAlfabetica(QStringLiteral("R.DESCRICAO")));
    m_qryServidores.defineSql(
        QStringLiteral(
            "select A.CODUSUARIO,A.NOME,A.NUMMATRIC FROM VORK_VW_SERVIDORES A order by ") +
        dialeto.ordemAlfabetica(QStringLiteral("A.NOME")));
    // Each procedure is labelled "group-procedure" through the PROCEDIMENTO alias, which is also
    // the sort key.
    m_qryProcedimentos.defineSql(dialeto.listaEmOrdemAlfabetica(
        QStringLiteral("select RP.*, RPG.DESCRICAO || '-'|| RP.DESCRICAO AS PROCEDIMENTO from "
                       "RECH_PROCEDIMENTOS RP, RECH_PROCEDIMENTOSGRUPOS RPG where RP.CODGRUPO = "
                       "RPG.CODGRUPO"),
        {QStringLiteral("PROCEDIMENTO")}));
    // If one list fails, a single message is shown and the window is still built. Any list after
    // the failing one stays closed.
    try {
        m_qryRemessas.abrir();
        m_qryServidores.abrir();
        m_qryProcedimentos.abrir();
    } catch (const db::ErroBanco& e) {
        contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler as listas."), e);
    }

    framework::ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    m_painel = f.painel();
    f.grupo(QStringLiteral("Remessa:"));
    m_remessa = f.lookup(QStringLiteral("Descrição:"), q, QStringLiteral("CODREMESSA"),
                         m_qryRemessas, QStringLiteral("CODREMESSA"), QStringLiteral("DESCRICAO"));
    f.fechar();
    f.grupo(QStringLiteral("Servidor:"));
    m_servidor = f.lookup(QStringLiteral("Nome:"), q, QStringLiteral("CODUSUARIO"), m_qryServidores,
                          QStringLiteral("CODUSUARIO"), QStringLiteral("NOME"));
    f.fechar();
    f.grupo(QStringLiteral("Procedimento:"));
    m_procedimento = f.lookup(QStringLiteral("Descrição:"), q, QStringLiteral("CODPROCEDIMENTO"),
                              m_qryProcedimentos, QStringLiteral("CODPROCEDIMENTO"),
                              QStringLiteral("PROCEDIMENTO"));
    f.fechar();
    f.fechar();
    f.esticar();
    // The panel starts disabled; novo and editar enable it once the dataset is in an edit state.
    m_painel->setEnabled(false);
    resize(560, 340);
}

void TFormCadRemessasProcedimentos::showEvent(QShowEvent* evento) {
    TMasterCad::showEvent(evento);
    // Syncs the panel with the dataset's state each time the window is shown.
    atualizarPainel();
}

void TFormCadRemessasProcedimentos::atualizarPainel() {
    m_painel->setEnabled(Query().editando());
}

void TFormCadRemessasProcedimentos::recarregarLinhaAtual() {
    db::Dataset& q = Query();
    // Only a browsing dataset is reloaded. An insert or edit already under way is left alone.
    if (!q.ativo() || q.estado() != db::EstadoDataset::Navegando) return;
    if (q.vazio()) {
        q.fechar();
        q.defineSql(kVazia);
    } else {
        db::Parametros chave;
        // The key is copied out before fechar, because a closed dataset has no field values. For
        // example, a found row (7, 1203, 15) is reopened by kPorChave as that single row.
        for (const QString& c : kChaves) chave.insert(c, q.campo(c).comoInteiro());
        q.fechar();
        q.defineSql(kPorChave);
        for (auto it = chave.constBegin(); it != chave.constEnd(); ++it)
            q.defineParametro(it.key(), it.value());
    }
    q.abrir();
}

void TFormCadRemessasProcedimentos::novo() {
    // The reload must come before the base insert or edit, so that the change is made on the table
    // statement and not on the search result.
    recarregarLinhaAtual();
    TMasterCad::novo();
    atualizarPainel();
}

void TFormCadRemessasProcedimentos::editar() {
    recarregarLinhaAtual();
    TMasterCad::editar();
    atualizarPainel();
}

void TFormCadRemessasProcedimentos::salvar() {
    // The checks run only while editing; otherwise the base save runs directly. A refusal or a
    // database error returns before TMasterCad::salvar, so nothing is written.
    if (Query().editando()) {
        if (m_servidor->currentText().trimmed().isEmpty()) {
            contexto().dialogos.aviso(
                QStringLiteral("O campo Servidor deve ser preenchido obrigatoriamente!"));
            return;
        }
        try {
            exigirLancavel();
        } catch (const RecusaRemessa& recusa) {
            contexto().dialogos.aviso(recusa.mensagem());
            return;
        } catch (const db::ErroBanco& e) {
            contexto().dialogos.erroDeBanco(QStringLiteral("Não foi possível salvar!"), e);
            return;
        }
    }
    TMasterCad::salvar();
    atualizarPainel();
}

void TFormCadRemessasProcedimentos::exigirLancavel() {
    db::Dataset& q = Query();
    for (const QString& c : kChaves)
        if (q.campo(c).nulo()) return;  // the required-field check speaks first
    // triplo builds the key from any getter, so the new values and the stored values come out in
    // the same order.
    const auto triplo = [&](auto&& valor) {
        return ProcedimentoDaRemessa{valor(QStringLiteral("CODREMESSA")),
                                     valor(QStringLiteral("CODUSUARIO")),
                                     valor(QStringLiteral("CODPROCEDIMENTO"))};
    };
    const ProcedimentoDaRemessa novo =
        triplo([&](const QString& c) { return q.campo(c).comoInteiro(); });
    std::optional<ProcedimentoDaRemessa> atual;
    // The stored triple exists only for an edit and is read from the current row by field index.
    // For an insert, null is passed to the rules instead.
    if (q.estado() == db::EstadoDataset::Editando)
        atual = triplo([&](const QString& c) {
            return q.valorNaLinha(q.linhaAtual(), q.campo(c).indice()).toLongLong();
        });
    RegrasRemessas(q.conexao()).exigirLancavel(novo, atual ? &*atual : nullptr);
}

void TFormCadRemessasProcedimentos::cancelar() {
    TMasterCad::cancelar();
    atualizarPainel();
}

void TFormCadRemessasProcedimentos::localizar() {
    TMasterCad::localizar();
    atualizarPainel();
}

void TFormCadRemessasProcedimentos::aoFechar() {
    // The list datasets are closed before the base class closes the main one.
    m_qryRemessas.fechar();
    m_qryServidores.fechar();
    m_qryProcedimentos.fechar();
    TMasterCad::aoFechar();
}

}  // namespace rh::medical
