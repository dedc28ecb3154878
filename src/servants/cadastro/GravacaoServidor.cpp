#include "servants/cadastro/GravacaoServidor.h"

#include <QtGlobal>

#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/erros/Erro.h"
#include "servants/cadastro/RegrasServidor.h"

namespace rh::servants {

namespace {
const QString kCodUsuario = QStringLiteral("CODUSUARIO");
const QString kCodServidor = QStringLiteral("CODSERVIDOR");
}  // namespace

GravacaoServidor::GravacaoServidor(db::Dataset& pessoal, db::Dataset& funcional)
    : m_pessoal(pessoal), m_funcional(funcional) {}

GravacaoServidor::Valores GravacaoServidor::valores(const db::Dataset& ds) {
    Valores v;
    for (int i = 0; i < ds.quantidadeCampos(); ++i) {
        const db::Campo& c = ds.campo(i);
        if (!c.calculado()) v.insert(c.nome(), c.valor());
    }
    return v;
}

qlonglong GravacaoServidor::gravar(const QVariant& siglaOrgaoEmissor) {
    const bool novo = m_pessoal.estado() == db::EstadoDataset::Inserindo;
    const QVariant codigoAnterior = novo ? QVariant(0) : m_pessoal.valor(kCodUsuario);
    m_pessoal.campo(QStringLiteral("ORGAOEMISSOR")).defineValor(siglaOrgaoEmissor);
    if (novo) m_pessoal.campo(QStringLiteral("CATEGORIA")).defineValor(QStringLiteral("S"));
    const Valores pessoais = valores(m_pessoal);
    const Valores funcionais = valores(m_funcional);
    const bool funcionalNovo = m_funcional.estado() == db::EstadoDataset::Inserindo;

    try {
        // The save's own transaction, committed here; should a caller hold
        // one, a savepoint keeps a refused save apart from it.
        db::GuardaTransacao transacao(m_pessoal.conexao(), db::ModoGuarda::PontoDeSalvamento);
        m_pessoal.gravar();  // a new row gets its code from the insert itself
        const QVariant codigo = m_pessoal.valor(kCodUsuario);
        if (funcionalNovo) m_funcional.campo(kCodServidor).defineValor(codigo);
        if (m_funcional.campo(QStringLiteral("SITUACAO")).nulo())
            m_funcional.campo(QStringLiteral("SITUACAO"))
                .defineValor(QString::fromLatin1(kSituacaoAtivo));
        m_funcional.gravar();
        transacao.confirmar();  // a refused commit throws like a refused statement
        return codigo.toLongLong();
    } catch (const erros::Erro&) {
        // The transaction was rolled back by its guard (or by the failed
        // commit); what was posted of it no longer exists, so both records
        // go back to what was typed.
        try {
            restaurar(m_pessoal, pessoais, kCodUsuario, codigoAnterior, novo);
            restaurar(m_funcional, funcionais, kCodServidor, codigoAnterior, funcionalNovo);
        } catch (const erros::Erro& e) {
            // The connection itself failed: the rows stay closed, showing
            // nothing; the user is told of the first failure.
            qWarning("GravacaoServidor: restaurar falhou: %s", qPrintable(e.mensagem()));
        }
        throw;
    }
}

void GravacaoServidor::restaurar(db::Dataset& ds, const Valores& digitados, const QString& chave,
                                 const QVariant& codigo, bool novo) {
    if (ds.editando()) return;  // never posted: it still holds the typing
    ds.fechar();
    ds.defineParametro(kCodUsuario, codigo);
    ds.abrir();
    if (novo || ds.vazio())
        ds.inserir();
    else
        ds.editar();
    for (auto it = digitados.cbegin(); it != digitados.cend(); ++it) {
        if (novo && it.key() == chave) continue;
        db::Campo* c = ds.procurarCampo(it.key());
        if (c && !c->somenteLeitura()) c->defineValor(it.value());
    }
}

}  // namespace rh::servants
