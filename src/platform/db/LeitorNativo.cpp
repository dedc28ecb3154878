#include "platform/db/LeitorNativo.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

#include "platform/db/ErroBanco.h"
#include "platform/db/LeitorNativoFontes.h"
#include "platform/db/LogBanco.h"

namespace rh::db {

namespace nativo {

void falhar(const QString& erro, const QString& sql, const Parametros& parametros) {
    registrarFalha(erro, sql, parametros);
    throw ErroBanco(erro, sql);
}

// A lock another connection held past the configured wait: the "in use"
// error, as for statements run through Qt's driver.
void falharEmUso(const QString& erro, const QString& sql, const Parametros& parametros) {
    registrarFalha(erro, sql, parametros);
    throw ErroRegistroEmUso(erro, sql);
}

// The value of a ":NAME" parameter (names compare without case), ready for
// the backend's binding, or a failure naming the parameter.
QVariant valorDoParametro(const QString& nome, const QString& sql, const Parametros& parametros,
                          const Dialeto& dialeto) {
    for (auto it = parametros.constBegin(); it != parametros.constEnd(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return dialeto.paraParametro(it.value());
    falhar(QStringLiteral("Parâmetro sem valor: ") + nome, sql, parametros);
}

QString textoUtf8(QByteArrayView bytes) {
    return QString::fromUtf8(bytes.data(), bytes.size());
}

}  // namespace nativo

namespace {

using nativo::falhar;

// A row kept in memory when the reading was interrupted: each value's tag,
// text and typed value.
struct ValorGuardado {
    TipoNativo tipo = TipoNativo::Nulo;
    QByteArray texto;
    QVariant valor;
};
using LinhaGuardada = std::vector<ValorGuardado>;

// The rest of a result, read into memory; the first row is the one that was
// current when the reading was interrupted (or none).
class FonteMemoria final : public FonteNativa {
public:
    FonteMemoria(QStringList nomes, std::vector<LinhaGuardada> linhas, bool comLinhaAtual)
        : m_nomes(std::move(nomes)),
          m_linhas(std::move(linhas)),
          m_posicao(comLinhaAtual ? 0 : -1) {}

    bool proximo() override { return ++m_posicao < static_cast<qsizetype>(m_linhas.size()); }
    int quantidadeColunas() const override { return static_cast<int>(m_nomes.size()); }
    QString nomeColuna(int coluna) const override { return m_nomes.at(coluna); }
    TipoNativo tipo(int coluna) const override { return atual(coluna).tipo; }
    QByteArrayView texto(int coluna) override { return atual(coluna).texto; }
    QVariant valor(int coluna) override { return atual(coluna).valor; }
    qlonglong inteiro(int coluna) override { return atual(coluna).valor.toLongLong(); }
    double real(int coluna) override { return atual(coluna).valor.toDouble(); }
    ColunaDoDriver colunaDoDriver(int coluna) const override {
        return m_colunas.at(std::size_t(coluna));
    }
    void defineColunas(std::vector<ColunaDoDriver> colunas) { m_colunas = std::move(colunas); }

private:
    const ValorGuardado& atual(int coluna) const {
        return m_linhas.at(static_cast<size_t>(m_posicao)).at(static_cast<size_t>(coluna));
    }

    QStringList m_nomes;
    std::vector<LinhaGuardada> m_linhas;
    qsizetype m_posicao;
    std::vector<ColunaDoDriver> m_colunas;
};

LinhaGuardada guardarLinha(FonteNativa& fonte) {
    LinhaGuardada linha(static_cast<size_t>(fonte.quantidadeColunas()));
    for (int i = 0; i < fonte.quantidadeColunas(); ++i) {
        auto& v = linha[static_cast<size_t>(i)];
        v.tipo = fonte.tipo(i);
        v.texto = fonte.texto(i).toByteArray();
        v.valor = fonte.valor(i);
    }
    return linha;
}

// ------------------------------------------------- any other (Qt's driver)

class FonteQt final : public FonteNativa {
public:
    explicit FonteQt(QSqlQuery consulta) : m_consulta(std::move(consulta)) {
        const QSqlRecord r = m_consulta.record();
        for (int i = 0; i < r.count(); ++i) m_nomes << r.fieldName(i);
        m_textos.resize(size_t(r.count()));
    }

    bool proximo() override {
        if (!m_consulta.next()) {
            if (m_consulta.lastError().isValid())
                falhar(m_consulta.lastError().text(), m_consulta.lastQuery(), {});
            return false;
        }
        for (int i = 0; i < quantidadeColunas(); ++i) {
            const QVariant v = m_consulta.value(i);
            QByteArray& t = m_textos[size_t(i)];
            if (v.typeId() == QMetaType::QDate)
                t = v.toDate().toString(Qt::ISODate).toLatin1();
            else if (v.typeId() == QMetaType::QDateTime)
                t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
            else
                t = v.toString().toUtf8();
        }
        return true;
    }
    int quantidadeColunas() const override { return static_cast<int>(m_nomes.size()); }
    QString nomeColuna(int coluna) const override { return m_nomes.at(coluna); }
    TipoNativo tipo(int coluna) const override {
        const QVariant v = m_consulta.value(coluna);
        if (v.isNull()) return TipoNativo::Nulo;
        switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                return TipoNativo::Inteiro;
            case QMetaType::Double:
                return TipoNativo::Real;
            case QMetaType::QDate:
                return TipoNativo::Data;
            case QMetaType::QDateTime:
                return TipoNativo::DataHora;
            case QMetaType::QTime:
                return TipoNativo::Hora;
            case QMetaType::Bool:
                return TipoNativo::Booleano;
            case QMetaType::QByteArray:
                return TipoNativo::Binario;
            default:
                return TipoNativo::Texto;
        }
    }
    QByteArrayView texto(int coluna) override { return m_textos[size_t(coluna)]; }
    QVariant valor(int coluna) override { return m_consulta.value(coluna); }
    qlonglong inteiro(int coluna) override { return m_consulta.value(coluna).toLongLong(); }
    double real(int coluna) override { return m_consulta.value(coluna).toDouble(); }
    ColunaDoDriver colunaDoDriver(int coluna) const override {
        const QSqlField f = m_consulta.record().field(coluna);
        return {f.name(), tipoDoTipoQt(f.metaType().id()), f.length() > 0 ? f.length() : 0};
    }

private:
    QSqlQuery m_consulta;
    QStringList m_nomes;
    std::vector<QByteArray> m_textos;
};

// The driver's handle when it is of the type named (Qt registers libpq's
// under its struct's name, "pg_conn*").
template <typename T>
T* handleDoDriver(QSqlDatabase& banco, std::initializer_list<const char*> nomesTipo) {
    const QVariant h = banco.driver()->handle();
    if (!h.isValid()) return nullptr;
    for (const char* nome : nomesTipo)
        if (qstrcmp(h.typeName(), nome) == 0) return *static_cast<T* const*>(h.data());
    return nullptr;
}

}  // namespace

TipoDado tipoDoTipoQt(int idTipoQt) {
    switch (idTipoQt) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
            return TipoDado::Inteiro;
        case QMetaType::Double:
        case QMetaType::Float:
            return TipoDado::Numero;
        case QMetaType::QDate:
            return TipoDado::Data;
        case QMetaType::QDateTime:
            return TipoDado::DataHora;
        case QMetaType::QTime:
            return TipoDado::Hora;
        case QMetaType::Bool:
            return TipoDado::Booleano;
        case QMetaType::QByteArray:
            return TipoDado::Blob;
        default:
            return TipoDado::Texto;
    }
}

LeitorNativo::LeitorNativo(Conexao& conexao, const QString& sql, const Parametros& parametros,
                           RegistroLeitura registro)
    : m_conexao(conexao), m_sql(sql) {
    try {
        criarFonte(parametros);
    } catch (const ErroConexaoPerdida& e) {
        // Lost before a row came: the same statement on the new connection.
        if (!e.restabelecida() || e.transacaoDesfeita()) throw;
        criarFonte(parametros);
    }
    if (registro == RegistroLeitura::PeloDono) return;
    m_conexao.registrarLeituraPendente(this);
    m_registrado = true;
}

void LeitorNativo::criarFonte(const Parametros& parametros) {
    m_conexao.exigirAberta();
    const QString dialeto = m_conexao.dialeto().nome();
    if (!m_conexao.dialeto().permiteLeiturasSimultaneas()) m_conexao.concluirLeiturasPendentes();
    m_emTransacao = m_conexao.emTransacao();
    try {
        if (dialeto == QLatin1String("sqlite")) {
            if (auto* banco = handleDoDriver<sqlite3>(m_conexao.banco(), {"sqlite3*"}))
                m_fonte = nativo::abrirFonteSqlite(banco, m_sql, parametros, m_conexao.dialeto());
        } else if (dialeto == QLatin1String("postgres")) {
            if (auto* banco = handleDoDriver<PGconn>(m_conexao.banco(), {"pg_conn*", "PGconn*"}))
                m_fonte = nativo::abrirFontePostgres(banco, m_sql, parametros, m_conexao.dialeto(),
                                                     m_emTransacao);
        }
    } catch (const ErroConexaoPerdida&) {
        throw;
    } catch (const ErroBanco& e) {
        m_conexao.verificarPerda(e.mensagem(), m_sql);
        throw;
    }
    m_direto = m_fonte != nullptr;
    if (!m_fonte) m_fonte = std::make_unique<FonteQt>(m_conexao.executarLeitura(m_sql, parametros));
}

LeitorNativo::~LeitorNativo() {
    encerrar();
}

void LeitorNativo::encerrar() {
    if (!m_registrado) return;
    m_registrado = false;
    m_conexao.removerLeituraPendente(this);
}

bool LeitorNativo::proximo() {
    using E = ErroConexaoPerdida;
    if (m_perdida) {
        m_perdida = false;
        m_estado = Estado::Fim;
        throw E(m_conexao.aberta() ? E::Situacao::Restabelecida : E::Situacao::NaoRestabelecida,
                m_emTransacao ? E::Transacao::Desfeita : E::Transacao::Nenhuma,
                m_conexao.configuracao().descricao(),
                QStringLiteral("leitura interrompida pela perda da conexão"), m_sql);
    }
    if (m_estado == Estado::Fim) return false;
    try {
        if (m_fonte->proximo()) {
            m_estado = Estado::EmLinha;
            return true;
        }
    } catch (const ErroConexaoPerdida&) {
        m_estado = Estado::Fim;
        encerrar();
        throw;
    } catch (const ErroBanco& e) {
        m_estado = Estado::Fim;
        encerrar();
        // The rows that came are walked; the rest cannot be asked for again
        // without sending them twice.
        m_fonte->abandonar();
        m_conexao.verificarPerda(e.mensagem(), m_sql);
        throw;
    } catch (...) {
        m_estado = Estado::Fim;
        encerrar();
        throw;
    }
    m_estado = Estado::Fim;
    encerrar();
    return false;
}

qlonglong LeitorNativo::inteiro(int coluna, bool* ok) const {
    const TipoNativo t = tipo(coluna);
    if (t == TipoNativo::Nulo) {
        if (ok) *ok = false;
        return 0;
    }
    if (t == TipoNativo::Real) {
        const double d = texto(coluna).toDouble(ok);
        const auto n = qlonglong(d);
        if (ok) *ok = *ok && double(n) == d;
        return n;
    }
    return texto(coluna).toLongLong(ok);
}

void LeitorNativo::conexaoPerdida() {
    m_registrado = false;
    m_fonte->abandonar();
    m_perdida = true;
}

void LeitorNativo::concluirLeitura() {
    // Another statement needs the connection, or its transaction ends: the
    // current row and the rest are read into memory and walked from there.
    m_registrado = false;
    std::vector<LinhaGuardada> linhas;
    const bool comAtual = m_estado == Estado::EmLinha;
    if (comAtual) linhas.push_back(guardarLinha(*m_fonte));
    try {
        while (m_fonte->proximo()) linhas.push_back(guardarLinha(*m_fonte));
    } catch (const ErroConexaoPerdida&) {
        throw;
    } catch (const ErroBanco& e) {
        m_estado = Estado::Fim;
        m_fonte->abandonar();
        m_conexao.verificarPerda(e.mensagem(), m_sql);
        throw;
    }
    QStringList nomes;
    std::vector<ColunaDoDriver> colunas;
    for (int i = 0; i < m_fonte->quantidadeColunas(); ++i) {
        nomes << m_fonte->nomeColuna(i);
        colunas.push_back(m_fonte->colunaDoDriver(i));
    }
    auto memoria = std::make_unique<FonteMemoria>(std::move(nomes), std::move(linhas), comAtual);
    memoria->defineColunas(std::move(colunas));
    m_fonte = std::move(memoria);
}

}  // namespace rh::db
