#pragma once

#include <QList>
#include <QString>

#include "platform/erros/Erro.h"

namespace rh::db {
class Conexao;
}

namespace rh::medical {

// A refusal of the batch rules, in the window's words. Nothing was written
// when it is thrown.
class RecusaRemessa : public erros::ErroValidacao {
public:
    using ErroValidacao::ErroValidacao;
};

namespace mensagens {
inline const QString kInformeARemessa = QStringLiteral("Informe a remessa!");
inline const QString kRemessaSemServidores =
    QStringLiteral("Informe a remessa com servidores cadastrados!");
inline const QString kSelecioneProcedimentos =
    QStringLiteral("Selecione procedimentos para remessa!");
inline const QString kProcedimentoJaLancado =
    QStringLiteral("Este procedimento já está lançado para este servidor nesta remessa!");
inline const QString kServidorForaDaRemessa = QStringLiteral(
    "Este servidor não está inscrito nesta remessa. Inscreva-o primeiro em \"Lançamento de "
    "Servidores nas Remessas\".");
}  // namespace mensagens

// A servant's procedure in a batch: (batch, servant, procedure) is its key.
struct ProcedimentoDaRemessa {
    qlonglong remessa = 0;
    qlonglong servidor = 0;
    qlonglong procedimento = 0;
};

// The enrolment of servants in a medical-exam batch and of their
// procedures. A procedure belongs to a servant enrolled in that batch (the
// database holds it too): removing a servant from a batch removes his or
// her procedures of that batch with the enrolment. Each operation is one
// transaction (a savepoint when the connection already has one open), all
// or nothing. Refusals throw RecusaRemessa; database failures undo what the
// operation began and pass db::ErroBanco on.
class RegrasRemessas {
public:
    explicit RegrasRemessas(db::Conexao& conexao) : m_conexao(conexao) {}

    // Enrols the servants in the batch; one already enrolled is left as is.
    // Returns how many were enrolled now.
    int inscrever(qlonglong remessa, const QList<qlonglong>& servidores);
    // Takes the servant out of the batch, with his or her procedures in it.
    void retirar(qlonglong remessa, qlonglong servidor);
    // Gives each procedure to every servant enrolled in the batch who does
    // not have it yet (a procedure listed twice counts once). Returns how
    // many rows were written.
    int acrescentarProcedimentos(qlonglong remessa, const QList<qlonglong>& procedimentos);
    // Every procedure of the batch; the enrolments stay.
    void excluirProcedimentos(qlonglong remessa);
    void excluirProcedimento(const ProcedimentoDaRemessa& procedimento);

    // What the single procedure window checks before its save: the servant
    // is enrolled in the batch, and the triple is not there yet (`atual`:
    // the row being edited, which is itself).
    void exigirLancavel(const ProcedimentoDaRemessa& novo, const ProcedimentoDaRemessa* atual);

private:
    db::Conexao& m_conexao;
};

}  // namespace rh::medical
