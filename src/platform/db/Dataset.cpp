/*
 * Holds the rows of a SQL statement, read lazily in pages through a LeitorNativo and typed from
 * the driver, the connection's catalog and per-field definitions. Navigation (irPara and its
 * wrappers, localizar) pulls further pages on demand and keeps m_atual, m_bof and m_eof. Editing
 * copies a row into m_buffer: gravar writes it back to the update table, when one is set, through
 * generated INSERT or UPDATE statements, and excluir issues a DELETE. After a lost connection,
 * reading resumes by rerunning the statement and skipping the rows already kept. A detail dataset
 * can follow a master, taking its parameters from the master's current row and reopening on each
 * move.
 */
#include "platform/db/Dataset.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <climits>

#include "platform/db/ErroBanco.h"
#include "platform/db/LeitorNativo.h"
#include "platform/db/LogBanco.h"

namespace rh::db {

namespace {

// The number of rows abrir, irPara, localizar and excluir read at a time.
constexpr int kPagina = 256;

// Example: "SELECT * FROM T1 a, T2 b WHERE ..." gives captured(1) "T1" and captured(2) " a, T2 b".
// The comma pattern then picks "T2" from the latter, so the result is ["T1", "T2"], upper-cased
// for catalog lookups.
QStringList relacoesDoComando(const QString& sql) {
    // Table and view names after FROM / JOIN and in comma-separated FROM
    // lists; enough to type the fields of the program's own statements.
    static const QRegularExpression de(
        QStringLiteral(
            R"(\b(?:FROM|JOIN)\s+([A-Za-z_][\w]*)((?:\s+[A-Za-z_]\w*)?(?:\s*,\s*[A-Za-z_][\w]*(?:\s+[A-Za-z_]\w*)?)*))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression virgula(QStringLiteral(R"(,\s*([A-Za-z_][\w]*))"));
    QStringList r;
    auto it = de.globalMatch(sql);
    while (it.hasNext()) {
        const auto m = it.next();
        r << m.captured(1).toUpper();
        auto jt = virgula.globalMatch(m.captured(2));
        while (jt.hasNext()) r << jt.next().captured(1).toUpper();
    }
    return r;
}

// Digits of bytes at [inicio, inicio + n); -1 when any is not a digit.
int digitos(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char c = p[i];
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// A date as the database's "yyyy-MM-dd" bytes (PostgreSQL's dates, the
// embedded database's date texts), as converterValor reads it; invalid for
// anything else, which then takes the general path.
QDate dataIso(QByteArrayView b) {
    if (b.size() != 10 || b[4] != '-' || b[7] != '-') return {};
    // A group containing a non-digit reaches the QDate constructor as -1.
    return QDate(digitos(b.data(), 4), digitos(b.data() + 5, 2), digitos(b.data() + 8, 2));
}

// Two nulls are equal and a null never equals a non-null, whatever their types. Otherwise
// QVariant's own comparison decides.
bool iguais(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
}

}  // namespace

Dataset::Dataset(Conexao& conexao, QObject* parent) : QObject(parent), m_conexao(conexao) {
    m_conexao.registrarDataset(this);
}

// Removes the dataset from the connection's pending reads before unregistering it, so the
// connection keeps no pointer to a destroyed dataset.
Dataset::~Dataset() {
    m_conexao.removerLeituraPendente(this);
    m_conexao.removerDataset(this);
}

// Changing the statement closes an active dataset, so its rows and reader never belong to a
// different statement.
void Dataset::defineSql(const QString& sql) {
    if (ativo()) fechar();
    m_sql = sql;
}

// Names match without regard to case. An existing entry keeps its original spelling and only gets
// the new value.
void Dataset::defineParametro(const QString& nome, const QVariant& valor) {
    for (auto it = m_parametros.begin(); it != m_parametros.end(); ++it) {
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0) {
            it.value() = valor;
            return;
        }
    }
    m_parametros.insert(nome, valor);
}

void Dataset::defineComando(const Comando& comando) {
    defineSql(comando.sql);
    for (auto it = comando.parametros.constBegin(); it != comando.parametros.constEnd(); ++it)
        defineParametro(it.key(), it.value());
}

QVariant Dataset::parametro(const QString& nome) const {
    for (auto it = m_parametros.constBegin(); it != m_parametros.constEnd(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

// Without explicit keys, the catalog's keys for the table are used. A table unknown to the catalog
// leaves the keys empty, and gravarNaTabela and excluir then throw.
void Dataset::defineTabelaAtualizacao(const QString& tabela, const QStringList& chaves) {
    m_tabela = tabela.toUpper();
    m_chaves.clear();
    for (const auto& c : chaves) m_chaves << c.toUpper();
    if (m_chaves.isEmpty()) {
        if (const auto* t = m_conexao.catalogo().tabela(m_tabela))
            for (const auto& c : t->chaves()) m_chaves << c.toUpper();
    }
}

DefCampo& Dataset::definirCampo(const QString& nome) {
    // The map's operator[] creates a default definition on first use, so this also declares a
    // field that may never appear.
    return m_definicoes[nome.toUpper()];
}

void Dataset::adicionarCampoCalculado(const QString& nome, TipoDado tipo,
                                      std::function<QVariant(const LinhaDataset&)> calculo) {
    const QString n = nome.toUpper();
    definirCampo(n).calculo = std::move(calculo);
    // A calculated name is listed once, in order of first addition. A later call replaces only its
    // calculation and type.
    if (!m_calculados.contains(n)) m_calculados << n;
    m_tiposCalculados.insert(n, tipo);
}

// The update table is searched first, then each relation of the statement in the order
// relacoesDoComando found it.
std::optional<DefColuna> Dataset::colunaDoEsquema(const QString& nome) const {
    const Catalogo& cat = m_conexao.catalogo();
    if (!m_tabela.isEmpty())
        if (const auto* c = cat.coluna(m_tabela, nome)) return *c;
    for (const auto& r : m_relacoes)
        if (const auto* c = cat.coluna(r, nome)) return *c;
    return std::nullopt;
}

// Fields are built as all reader columns first, in reader order, then calculated fields. So index
// i below the number of columns is reader column i, which lerMaisUmaVez and guardarValor rely on.
// A calculated name that matches a column is skipped, and the column keeps that name.
void Dataset::montarCampos(const LeitorNativo& leitor) {
    m_campos.clear();
    m_indicePorNome.clear();
    const Catalogo& cat = m_conexao.catalogo();
    for (int i = 0; i < leitor.quantidadeColunas(); ++i) {
        const ColunaDoDriver f = leitor.colunaDoDriver(i);
        const QString nome = f.nome.toUpper();
        const DefCampo def = m_definicoes.value(nome);
        TipoDado tipo = f.tipo;
        int tamanho = f.tamanho;
        // Type precedence: the driver's type, replaced by the schema column's, and finally by an
        // explicit DefCampo type or size.
        if (auto col = colunaDoEsquema(nome)) {
            tipo = col->tipo;
            tamanho = col->tamanho;
        } else if (tipo == TipoDado::Texto || tipo == TipoDado::Inteiro) {
            // Expressions on the embedded database carry no declared type.
            if (const auto* c = cat.colunaPorNome(nome);
                c && (c->tipo == TipoDado::Data || c->tipo == TipoDado::DataHora))
                tipo = c->tipo;
        }
        if (def.tipo) tipo = *def.tipo;
        if (def.tamanho >= 0) tamanho = def.tamanho;
        m_indicePorNome.insert(nome, int(m_campos.size()));
        m_campos.push_back(
            std::make_unique<Campo>(*this, int(m_campos.size()), nome, tipo, tamanho, def));
    }
    for (const auto& n : m_calculados) {
        if (m_indicePorNome.contains(n)) continue;
        m_indicePorNome.insert(n, int(m_campos.size()));
        m_campos.push_back(std::make_unique<Campo>(
            *this, int(m_campos.size()), n, m_tiposCalculados.value(n), 0, m_definicoes.value(n)));
    }
}

void Dataset::abrir() {
    if (ativo()) return;
    if (m_mestre) acompanharMestre();
    // Relations are taken before montarCampos, whose colunaDoEsquema lookups search them.
    m_relacoes = relacoesDoComando(m_sql);
    auto leitor =
        std::make_unique<LeitorNativo>(m_conexao, m_sql, m_parametros, RegistroLeitura::PeloDono);
    // The first row is read before the fields are typed: the embedded
    // database's driver types a column without a declared type by it.
    const bool temLinha = leitor->proximo();
    montarCampos(*leitor);
    m_linhas.limpar();
    m_releitura = false;
    // The row already fetched for typing is stored by the first lerMais rather than skipped by
    // another proximo.
    m_linhaPendente = temLinha;
    // The reader is kept only when a row exists. An empty result leaves the dataset active with no
    // rows and nothing pending on the connection.
    if (temLinha) {
        m_leitor = std::move(leitor);
        m_conexao.registrarLeituraPendente(this);
    }
    m_estado = EstadoDataset::Navegando;
    Q_EMIT dadosReiniciados();
    // The first page is read before the signals, so listeners of aposAbrir already see rows, with
    // m_atual at 0, or -1 when empty.
    lerMais(kPagina);
    m_atual = m_linhas.quantidade() == 0 ? -1 : 0;
    m_bof = true;
    m_eof = m_linhas.quantidade() == 0;
    Q_EMIT estadoMudou(m_estado);
    Q_EMIT aposAbrir();
    Q_EMIT aposRolar();
}

void Dataset::encerrarLeitor() {
    m_leitor.reset();
    m_linhaPendente = false;
    m_conexao.removerLeituraPendente(this);
}

// Leaves edits in m_buffer unsaved: closing discards them without gravar.
void Dataset::fechar() {
    if (!ativo()) return;
    encerrarLeitor();
    m_releitura = false;
    m_linhas.limpar();
    m_buffer.clear();
    m_linhaEditada = -1;
    m_atual = -1;
    m_bof = m_eof = true;
    m_estado = EstadoDataset::Inativo;
    Q_EMIT dadosReiniciados();
    Q_EMIT estadoMudou(m_estado);
    Q_EMIT aposFechar();
}

void Dataset::reabrir() {
    fechar();
    abrir();
}

Campo& Dataset::campo(int indice) const {
    if (indice < 0 || indice >= int(m_campos.size()))
        throw ErroBanco(QStringLiteral("Campo %1 inexistente.").arg(indice), m_sql);
    return *m_campos[size_t(indice)];
}

Campo* Dataset::procurarCampo(const QString& nome) const {
    const auto it = m_indicePorNome.constFind(nome.toUpper());
    return it == m_indicePorNome.constEnd() ? nullptr : m_campos[size_t(*it)].get();
}

Campo& Dataset::campo(const QString& nome) const {
    if (Campo* c = procurarCampo(nome)) return *c;
    throw ErroBanco(QStringLiteral("Campo '%1' não encontrado.").arg(nome), m_sql);
}

// INT_MAX keeps lerMaisUmaVez looping until the statement has no more rows.
void Dataset::concluirLeitura() {
    lerMais(INT_MAX);
}

void Dataset::conexaoPerdida() {
    // The reader may be in the middle of its row: it lets go of the old
    // connection now and is replaced when the reading resumes.
    if (m_leitor) m_leitor->abandonarConexao();
    m_releitura = true;
}

// Reruns the statement and skips the rows already kept. Example: with 300 rows kept, proximo is
// called 301 times, leaving row index 300 current and pending for lerMaisUmaVez to store next. If
// the rerun now yields no more rows than are kept, reading simply ends.
void Dataset::retomarLeitura() {
    m_releitura = false;
    encerrarLeitor();
    auto leitor =
        std::make_unique<LeitorNativo>(m_conexao, m_sql, m_parametros, RegistroLeitura::PeloDono);
    bool temLinha = leitor->proximo();
    for (int lidas = 0; lidas < m_linhas.quantidade() && temLinha; ++lidas)
        temLinha = leitor->proximo();
    if (!temLinha) return;
    m_leitor = std::move(leitor);
    m_linhaPendente = true;
    m_conexao.registrarLeituraPendente(this);
}

// Retries once, only when the connection was restored with no transaction undone and
// conexaoPerdida flagged the rereading. Every other failure propagates.
int Dataset::lerMais(int n) {
    try {
        return lerMaisUmaVez(n);
    } catch (const ErroConexaoPerdida& e) {
        // Restored with nothing undone: read on from the new connection.
        if (!e.restabelecida() || e.transacaoDesfeita() || !m_releitura) throw;
        return lerMaisUmaVez(n);
    }
}

// The value of the reader's current row in column `coluna`, stored as the
// field's type: the common cases straight from the database's bytes, any
// other through converterValor of the value the driver would have given,
// so that the stored value is the one Qt's driver and converterValor give.
void Dataset::guardarValor(int coluna, TipoDado tipo) {
    const LeitorNativo& l = *m_leitor;
    const TipoNativo nativo = l.tipo(coluna);
    if (nativo == TipoNativo::Nulo) {
        m_linhas.nulo();
        return;
    }
    switch (tipo) {
        case TipoDado::Texto:
        case TipoDado::Memo:
            if (nativo == TipoNativo::Texto) {
                m_linhas.texto(l.texto(coluna));
                return;
            }
            if (nativo == TipoNativo::Inteiro) {
                // Example: an integer 42 in a text field is stored as the text "42".
                m_linhas.texto(QByteArray::number(l.inteiroDireto(coluna)));
                return;
            }
            break;
        case TipoDado::Inteiro:
            if (nativo == TipoNativo::Inteiro) {
                m_linhas.inteiro(l.inteiroDireto(coluna));
                return;
            }
            break;
        case TipoDado::Numero:
            if (nativo == TipoNativo::Real) {
                m_linhas.real(l.real(coluna));
                return;
            }
            if (nativo == TipoNativo::Inteiro) {
                m_linhas.real(double(l.inteiroDireto(coluna)));
                return;
            }
            if (nativo == TipoNativo::Texto) {
                // An exact decimal kept as text on the embedded database.
                bool ok = false;
                // Text that does not parse as a number falls through to converterValor below.
                const double d = l.texto(coluna).toDouble(&ok);
                if (ok) {
                    m_linhas.real(d);
                    return;
                }
            }
            break;
        case TipoDado::Data:
            if (nativo == TipoNativo::Texto || nativo == TipoNativo::Data) {
                const QDate d = dataIso(l.texto(coluna));
                if (d.isValid()) {
                    m_linhas.data(d.toJulianDay());
                    return;
                }
            }
            break;
        default:
            break;
    }
    // Every case not handled above, including Data text of another shape, goes through the
    // driver's value and converterValor.
    try {
        m_linhas.valorQt(converterValor(l.valor(coluna), tipo));
    } catch (const erros::ErroValidacao& e) {
        // A stored value of the wrong kind is a fault of the data, not
        // of anything the user typed.
        registrarFalha(e.mensagem(), m_sql, m_parametros);
        throw ErroBanco(e.mensagem(), m_sql);
    }
}

// Reads up to n rows beyond those kept. Rows are staged in m_linhas and published together only
// after the loop, so listeners never see a partial page. Returns the number added, 0 once the
// reader is gone.
int Dataset::lerMaisUmaVez(int n) {
    if (m_releitura && ativo()) retomarLeitura();
    if (!m_leitor) return 0;
    int colunas = 0;  // the fields read from the statement come first
    for (const auto& c : m_campos) colunas += c->calculado() ? 0 : 1;
    std::vector<TipoDado> tipos;
    tipos.reserve(size_t(colunas));
    // Types are copied once per call rather than looked up for each value of each row.
    for (int i = 0; i < colunas; ++i) tipos.push_back(m_campos[size_t(i)]->tipo());
    bool fim = false;
    try {
        while (m_linhas.novas() < n) {
            if (!m_linhaPendente && !m_leitor->proximo()) {
                fim = true;
                break;
            }
            m_linhaPendente = false;
            m_linhas.iniciar(colunas);
            for (int i = 0; i < colunas; ++i) guardarValor(i, tipos[size_t(i)]);
            m_linhas.concluir();
        }
    } catch (const ErroConexaoPerdida&) {
        // The rows of this page are read again after the ones kept when
        // the reading resumes on the restored connection.
        m_linhas.descartarNovas();
        m_linhaPendente = false;
        throw;
    } catch (...) {
        m_linhas.descartarNovas();
        m_linhaPendente = false;
        throw;
    }
    // At the end of the statement, the reader and the connection's pending registration go, so
    // later calls return 0 at once.
    if (fim) encerrarLeitor();
    const int novas = m_linhas.novas();
    if (novas > 0) {
        const int primeira = m_linhas.quantidade();
        // Example: with 256 rows kept and 100 new, listeners get the range 256 to 355 before
        // publicar makes them visible.
        Q_EMIT antesDeAcrescentarLinhas(primeira, primeira + novas - 1);
        m_linhas.publicar();
        Q_EMIT linhasAcrescentadas();
    }
    return novas;
}

bool Dataset::vazio() {
    exigirAtivo();
    return m_linhas.quantidade() == 0 && m_estado != EstadoDataset::Inserindo;
}

void Dataset::exigirAtivo() const {
    if (!ativo()) throw ErroBanco(QStringLiteral("O conjunto de dados está fechado."), m_sql);
}

void Dataset::exigirNavegando(const char* acao) const {
    exigirAtivo();
    if (editando())
        throw ErroBanco(QStringLiteral("Não é possível %1 com um registro em edição.")
                            .arg(QString::fromUtf8(acao)),
                        m_sql);
}

// Pending edits are saved first, and pages are read until the target row is loaded or the
// statement ends. The target is clamped to the loaded rows. Example: with 10 rows in all,
// irPara(12) lands on row 9, sets m_eof and returns false, while irPara(-1) lands on row 0 with
// m_bof set.
bool Dataset::irPara(int linha) {
    exigirAtivo();
    if (editando()) gravar();
    while (linha >= m_linhas.quantidade() && lerMais(kPagina) > 0) {
    }
    if (m_linhas.quantidade() == 0) {
        m_atual = -1;
        m_bof = m_eof = true;
        return false;
    }
    const int destino = std::clamp(linha, 0, m_linhas.quantidade() - 1);
    const bool mudou = destino != m_atual;
    m_atual = destino;
    m_bof = linha < 0;
    m_eof = linha >= m_linhas.quantidade();
    // aposRolar fires only when the current row actually changed.
    if (mudou) Q_EMIT aposRolar();
    return destino == linha;
}

void Dataset::primeiro() {
    irPara(0);
    m_bof = true;
}

// Reads every row first, so the last row is the result's real last row, not just the last loaded
// one.
void Dataset::ultimo() {
    exigirAtivo();
    if (editando()) gravar();
    lerMais(INT_MAX);
    irPara(m_linhas.quantidade() - 1);
    m_eof = true;
}

void Dataset::proximo() {
    exigirAtivo();
    // With no rows and nothing being edited, only the end flag is set and no reading is attempted.
    if (m_linhas.quantidade() == 0 && !editando()) {
        m_eof = true;
        return;
    }
    irPara(m_atual + 1);
    m_bof = false;
}

void Dataset::anterior() {
    exigirAtivo();
    irPara(m_atual - 1);
    m_eof = false;
}

int Dataset::contagem() {
    exigirAtivo();
    // Reads the whole result to count it.
    lerMais(INT_MAX);
    return m_linhas.quantidade() + (m_estado == EstadoDataset::Inserindo ? 1 : 0);
}

// Pending edits are saved, then the value is converted to the field's type. A value that cannot be
// converted is reported as not found without moving. Text fields compare as strings, optionally
// ignoring case, and, with parcial, by prefix. Other fields compare with iguais. Rows are scanned
// in order, pages are read as needed, and the first match becomes current.
bool Dataset::localizar(const QString& nomeCampo, const QVariant& valor, OpcoesLocalizar opcoes) {
    exigirAtivo();
    if (editando()) gravar();
    const Campo& c = campo(nomeCampo);
    QVariant procurado;
    try {
        procurado = converterValor(valor, c.tipo());
    } catch (const erros::ErroValidacao&) {
        return false;
    }
    const auto cs = opcoes.ignorarCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int i = 0;; ++i) {
        if (i >= m_linhas.quantidade() && lerMais(kPagina) == 0) return false;
        const QVariant v = valorNaLinha(i, c.indice());
        bool igual;
        if (c.ehTexto() && !v.isNull() && !procurado.isNull()) {
            const QString s = v.toString(), p = procurado.toString();
            igual = opcoes.parcial ? s.startsWith(p, cs) : s.compare(p, cs) == 0;
        } else {
            igual = iguais(v, procurado);
        }
        if (igual) {
            irPara(i);
            return true;
        }
    }
}

// The row being edited answers from m_buffer. Calculated fields are computed again on each call,
// from the buffer or the stored row.
QVariant Dataset::valorNaLinha(int linha, int indiceCampo) const {
    if (linha < 0 || linha >= m_linhas.quantidade()) return {};
    const Campo& c = campo(indiceCampo);
    if (editando() && linha == m_linhaEditada) {
        if (c.calculado()) return c.definicao().calculo(LinhaDataset(*this, m_buffer));
        return indiceCampo < m_buffer.size() ? m_buffer.at(indiceCampo) : QVariant();
    }
    if (c.calculado()) return c.definicao().calculo(LinhaDataset(*this, m_linhas, linha));
    return m_linhas.valor(linha, indiceCampo);
}

QVariant Dataset::valorAtual(int indiceCampo) const {
    exigirAtivo();
    const Campo& c = campo(indiceCampo);
    // With no current row and nothing being edited, plain fields read as null, and calculations
    // receive an empty row.
    if (editando() || m_atual < 0) {
        static const Linha vazia;
        const Linha& l = editando() ? m_buffer : vazia;
        if (c.calculado()) return c.definicao().calculo(LinhaDataset(*this, l));
        return indiceCampo < l.size() ? l.at(indiceCampo) : QVariant();
    }
    if (c.calculado()) return c.definicao().calculo(LinhaDataset(*this, m_linhas, m_atual));
    return m_linhas.valor(m_atual, indiceCampo);
}

// Writes go to m_buffer only, after conversion to the field's type, and a failing conversion
// throws. A value equal to the stored one and of the same type changes nothing and emits no
// signal. Calculated fields are ignored silently.
void Dataset::defineValorAtual(int indiceCampo, const QVariant& valor) {
    if (!editando())
        throw erros::ErroValidacao(
            QStringLiteral("O registro não está em edição: o campo %1 não pode ser alterado.")
                .arg(campo(indiceCampo).nome()));
    const Campo& c = campo(indiceCampo);
    if (c.calculado()) return;
    const QVariant convertido = converterValor(valor, c.tipo());
    if (iguais(m_buffer[indiceCampo], convertido) &&
        m_buffer[indiceCampo].typeId() == convertido.typeId())
        return;
    m_buffer[indiceCampo] = convertido;
    m_modificado = true;
    Q_EMIT valorAlterado(indiceCampo);
    if (m_linhaEditada >= 0) Q_EMIT linhaAlterada(m_linhaEditada);
}

void Dataset::mudarEstado(EstadoDataset estado) {
    m_estado = estado;
    Q_EMIT estadoMudou(estado);
}

void Dataset::inserir() {
    exigirAtivo();
    if (editando()) gravar();
    // Every row is read first, so the new row is the last one and no later page can land after it.
    lerMais(INT_MAX);
    int colunas = 0;
    for (const auto& c : m_campos) colunas += c->calculado() ? 0 : 1;
    m_buffer = Linha(colunas);
    m_original = m_buffer;
    m_modificado = false;
    // The new record is shown as the last row while it is being inserted.
    m_linhaEditada = m_linhas.quantidade();
    Q_EMIT antesDeAcrescentarLinhas(m_linhaEditada, m_linhaEditada);
    m_linhas.acrescentar(m_buffer);
    m_linhas.publicar();
    Q_EMIT linhasAcrescentadas();
    m_atual = m_linhaEditada;
    m_bof = m_eof = false;
    mudarEstado(EstadoDataset::Inserindo);
    for (auto& g : m_novoRegistro) g(*this);
    Q_EMIT aposInserir();
    Q_EMIT aposRolar();
}

void Dataset::editar() {
    exigirAtivo();
    if (editando()) return;
    if (m_atual < 0) throw erros::ErroValidacao(QStringLiteral("Não há registro para editar."));
    m_buffer = m_linhas.linha(m_atual);
    m_original = m_buffer;
    m_linhaEditada = m_atual;
    m_modificado = false;
    mudarEstado(EstadoDataset::Editando);
    Q_EMIT aposEditar();
}

// The hooks run before any write. The table is written before the stored row is replaced, so a
// failing write throws with the dataset still editing and the buffer intact.
void Dataset::gravar() {
    exigirAtivo();
    if (!editando()) return;
    for (auto& g : m_antesGravar) g(*this);
    if (!m_tabela.isEmpty()) gravarNaTabela();
    m_linhas.substituir(m_linhaEditada, m_buffer);
    const int linha = m_linhaEditada;
    m_linhaEditada = -1;
    m_modificado = false;
    mudarEstado(EstadoDataset::Navegando);
    Q_EMIT linhaAlterada(linha);
    Q_EMIT aposGravar();
}

void Dataset::gravarNaTabela() {
    const DefTabela* def = m_conexao.catalogo().tabela(m_tabela);
    // A field is written when it is not calculated and, if the catalog knows the table, is one of
    // its columns. For a table unknown to the catalog, every non-calculated field is written.
    auto pertence = [&](const Campo& c) {
        return !c.calculado() && (!def || def->coluna(c.nome()));
    };
    auto ehChaveGerada = [&](const Campo& c) {
        const DefColuna* col = def ? def->coluna(c.nome()) : nullptr;
        return col && col->geradaPeloBanco;
    };
    Parametros p;
    if (m_estado == EstadoDataset::Inserindo) {
        QStringList colunas, valores;
        QString chaveGerada;
        for (const auto& c : m_campos) {
            if (!pertence(*c)) continue;
            const QVariant v = m_buffer[c->indice()];
            // A generated key left empty (or posted as 0, as some windows do)
            // is assigned by the database.
            if (ehChaveGerada(*c) && (v.isNull() || v.toLongLong() == 0)) {
                chaveGerada = c->nome();
                continue;
            }
            // Null values are left out of the INSERT, so the table's defaults apply. Parameters
            // are named by field index, so field 3 becomes :P3.
            if (v.isNull()) continue;
            colunas << c->nome();
            valores << ":P" + QString::number(c->indice());
            p.insert("P" + QString::number(c->indice()), v);
        }
        QString sql = QStringLiteral("INSERT INTO ") + m_tabela;
        if (colunas.isEmpty())
            sql += QStringLiteral(" DEFAULT VALUES");
        else
            sql += " (" + colunas.join(", ") + ") VALUES (" + valores.join(", ") + ")";
        // The dialect's returning clause brings back the generated key, which is stored into the
        // buffer as an integer so the saved row carries it.
        if (!chaveGerada.isEmpty()) sql += m_conexao.dialeto().retornando(chaveGerada);
        const auto gravado = m_conexao.executarGravacao(sql, p);
        if (!chaveGerada.isEmpty()) {
            if (gravado.retorno.isNull())
                throw ErroBanco(QStringLiteral("O banco não devolveu a chave do novo registro."),
                                sql);
            m_buffer[campo(chaveGerada).indice()] =
                converterValor(gravado.retorno, TipoDado::Inteiro);
        }
        return;
    }
    if (m_chaves.isEmpty())
        throw ErroBanco(
            QStringLiteral("A tabela %1 não tem chave para gravar o registro.").arg(m_tabela),
            m_sql);
    // Only columns whose value differs from m_original are set.
    QStringList sets;
    for (const auto& c : m_campos) {
        // A key column is written too when it changed (a row whose whole
        // key is its data); the row is found by its original key.
        if (!pertence(*c)) continue;
        const QVariant v = m_buffer[c->indice()];
        if (iguais(v, m_original[c->indice()])) continue;
        sets << c->nome() + " = :P" + QString::number(c->indice());
        p.insert("P" + QString::number(c->indice()), v);
    }
    // When nothing changed, no statement is run.
    if (sets.isEmpty()) return;
    QStringList onde;
    // The row is found by its original key values under K names, so a changed key column has both
    // a P and a K parameter.
    for (const auto& k : m_chaves) {
        const Campo& c = campo(k);
        onde << k + " = :K" + QString::number(c.indice());
        p.insert("K" + QString::number(c.indice()), m_original[c.indice()]);
    }
    const QString sql =
        "UPDATE " + m_tabela + " SET " + sets.join(", ") + " WHERE " + onde.join(" AND ");
    // Zero affected rows means the original key no longer matches a row. This is logged and
    // reported as an error.
    if (m_conexao.executarGravacao(sql, p).linhas == 0) {
        const QString erro = QStringLiteral("O registro não existe mais no banco de dados.");
        registrarFalha(erro, sql, p);
        throw ErroBanco(erro, sql);
    }
}

void Dataset::cancelar() {
    if (!editando()) return;
    // A row being inserted is removed, and the current row moves to the same index, or to the last
    // row when it was last.
    if (m_estado == EstadoDataset::Inserindo) {
        const int linha = m_linhaEditada;
        Q_EMIT antesDeRemoverLinha(linha);
        m_linhas.remover(linha);
        Q_EMIT linhaRemovida();
        m_atual = m_linhas.quantidade() == 0 ? -1 : std::min(linha, m_linhas.quantidade() - 1);
    } else {
        // An edited row only signals a change, so views redraw it from the untouched stored row.
        Q_EMIT linhaAlterada(m_linhaEditada);
    }
    m_buffer.clear();
    m_linhaEditada = -1;
    m_modificado = false;
    mudarEstado(EstadoDataset::Navegando);
    Q_EMIT aposCancelar();
    Q_EMIT aposRolar();
}

void Dataset::excluir() {
    exigirAtivo();
    // Deleting a row that is being inserted just cancels the insertion, so nothing reaches the
    // database.
    if (m_estado == EstadoDataset::Inserindo) {
        cancelar();
        return;
    }
    if (editando()) cancelar();
    if (m_atual < 0) throw erros::ErroValidacao(QStringLiteral("Não há registro para excluir."));
    for (auto& g : m_antesExcluir) g(*this);
    if (!m_tabela.isEmpty()) {
        if (m_chaves.isEmpty())
            throw ErroBanco(
                QStringLiteral("A tabela %1 não tem chave para excluir o registro.").arg(m_tabela),
                m_sql);
        Parametros p;
        QStringList onde;
        for (const auto& k : m_chaves) {
            const Campo& c = campo(k);
            onde << k + " = :K" + QString::number(c.indice());
            // The key values come from the stored row, not from any edit that cancelar discarded.
            p.insert("K" + QString::number(c.indice()), m_linhas.valor(m_atual, c.indice()));
        }
        m_conexao.executarGravacao("DELETE FROM " + m_tabela + " WHERE " + onde.join(" AND "), p);
    }
    const int linha = m_atual;
    Q_EMIT antesDeRemoverLinha(linha);
    m_linhas.remover(linha);
    Q_EMIT linhaRemovida();
    // If deletion emptied the loaded rows while more remain, another page is read so a current row
    // can exist.
    if (m_linhas.quantidade() == 0 && !leituraCompleta()) lerMais(kPagina);
    m_atual = m_linhas.quantidade() == 0 ? -1 : std::min(linha, m_linhas.quantidade() - 1);
    m_eof = m_linhas.quantidade() == 0;
    Q_EMIT aposExcluir();
    Q_EMIT aposRolar();
}

// The detail reopens whenever the master opens or scrolls, except while the master is editing. It
// closes with the master. Reopening calls acompanharMestre through abrir, which refreshes the
// parameters.
void Dataset::vincularMestre(Dataset& mestre, const QHash<QString, QString>& parametroParaCampo) {
    m_mestre = &mestre;
    m_parametroParaCampo = parametroParaCampo;
    auto seguir = [this] {
        if (m_mestre->editando()) return;
        fechar();
        abrir();
    };
    connect(&mestre, &Dataset::aposAbrir, this, seguir);
    connect(&mestre, &Dataset::aposRolar, this, seguir);
    connect(&mestre, &Dataset::aposFechar, this, &Dataset::fechar);
    connect(&mestre, &QObject::destroyed, this, [this] { m_mestre = nullptr; });
}

// Each mapped parameter gets the master's field value, or a null when the master is closed or
// lacks the field.
void Dataset::acompanharMestre() {
    for (auto it = m_parametroParaCampo.constBegin(); it != m_parametroParaCampo.constEnd(); ++it) {
        QVariant v;
        if (m_mestre->ativo())
            if (const Campo* c = m_mestre->procurarCampo(it.value())) v = c->valor();
        defineParametro(it.key(), v);
    }
}

}  // namespace rh::db
