/*
 * Parses the program's arguments against the kOpcoes table. The first loop turns each argument
 * into an option and collects its values per option in a map. After that, --help wins, at most one
 * option that starts a job is allowed, and every job-specific option must belong to the chosen
 * job. The chosen job's values are then copied into LinhaDeComando and validated. Every refusal
 * goes through recusar, which throws ErroLinhaDeComando with a hint to --help. The same table
 * produces the text of ajudaLinhaDeComando.
 */
#include "app/linha/LinhaDeComando.h"

#include <QDate>
#include <QRegularExpression>
#include <array>
#include <map>
#include <set>

#include "app/linha/RelatorioLinhaComando.h"

namespace rh::app {

namespace {

// An option of the program: the job it starts (`inicia`) or the job whose
// option it is (`pertence`; none for the options of every run).
struct Opcao {
    const char* nome;
    const char* valor;  // the value's name in messages and help; null: takes none
    // The job this option starts, or kGeral for options that start none.
    TarefaPrograma inicia;
    // The job this option is only valid with, or kGeral for an option valid with any job.
    TarefaPrograma pertence;
    // In the table only --filtro is repeatable; any other option given twice is refused.
    bool repetivel;
    const char* descricao;
};

// Janelas doubles as "no job": it is the default job, so an option whose inicia or pertence is
// kGeral neither starts a job nor is tied to one.
constexpr TarefaPrograma kGeral = TarefaPrograma::Janelas;

// The array order is the order in which the help lists the options.
const std::array<Opcao, 15> kOpcoes = {{
    {"help", nullptr, TarefaPrograma::Ajuda, kGeral, false,
     "Mostra esta ajuda e termina (também -h)."},
    {"version", nullptr, TarefaPrograma::Versao, kGeral, false,
     "Mostra a versão do programa e termina."},
    {"config", "ARQUIVO", kGeral, kGeral, false, "Arquivo de configuração (INI)."},
    {"init-db", nullptr, TarefaPrograma::InicializarBanco, kGeral, false,
     "Cria ou atualiza o esquema do banco configurado e termina."},
    {"demo", "N", kGeral, TarefaPrograma::InicializarBanco, false,
     "Com --init-db: preenche N servidores de demonstração."},
    {"gerar-remessa", "CODREMESSA", TarefaPrograma::GerarRemessa, kGeral, false,
     "Gera o arquivo para envio da remessa de exames médicos de código CODREMESSA (usuário e "
     "senha em RH_USUARIO e RH_SENHA) e termina."},
    {"pasta", "DIR", kGeral, TarefaPrograma::GerarRemessa, false,
     "Com --gerar-remessa: a pasta dos arquivos."},
    {"lista-ponto", "CODUNIDADE", TarefaPrograma::ListaPonto, kGeral, false,
     "Gera a lista para o ponto do campus CODUNIDADE (-1: todas as unidades; usuário e senha "
     "em RH_USUARIO e RH_SENHA) e termina."},
    {"saida", "ARQUIVO", kGeral, TarefaPrograma::ListaPonto, false,
     "Com --lista-ponto: o arquivo a gravar."},
    {"relatorio", "NOME", TarefaPrograma::Relatorio, kGeral, false,
     "Grava o relatório NOME em PDF (--pdf; filtros em --filtro; usuário e senha em RH_USUARIO "
     "e RH_SENHA) e termina. Nomes e filtros abaixo."},
    {"filtro", "chave=valor", kGeral, TarefaPrograma::Relatorio, true,
     "Com --relatorio: um filtro chave=valor (repetível)."},
    {"pdf", "ARQUIVO", kGeral, TarefaPrograma::Relatorio, false,
     "Com --relatorio: o arquivo PDF gravado."},
    {"unidade", "CODUNIDADE", kGeral, TarefaPrograma::Relatorio, false,
     "Com --relatorio: a unidade (somente o perfil A)."},
    {"sincronizar-usuarios", nullptr, TarefaPrograma::SincronizarUsuarios, kGeral, false,
     "Cria, atualiza ou desativa o papel do PostgreSQL de cada usuário autorizado (para "
     "autenticacao=por_usuario; executado pelo DBA) e termina."},
    {"senha-inicial", "ARQUIVO", kGeral, TarefaPrograma::SincronizarUsuarios, false,
     "Com --sincronizar-usuarios: a senha dos papéis novos, lida da primeira linha do ARQUIVO."},
}};

// The argument the login reads when it comes first (see ServicoLogin).
const QString kArgumentoLogin = QStringLiteral("//FBBOMY");

[[noreturn]] void recusar(const QString& texto) {
    throw ErroLinhaDeComando(texto + QStringLiteral(" Use --help para ver as opções."));
}

QString opcao(const Opcao& o) {
    return QStringLiteral("--") + QString::fromLatin1(o.nome);
}

// Linear search with an exact, case-sensitive match, so "Help" is unknown.
const Opcao* procurarOpcao(const QString& nome) {
    for (const Opcao& o : kOpcoes)
        if (nome == QLatin1String(o.nome)) return &o;
    return nullptr;
}

// Used only in messages. It gives the option that starts the job, e.g. "--init-db" for
// InicializarBanco, and an empty text for Janelas.
QString opcaoDaTarefa(TarefaPrograma tarefa) {
    for (const Opcao& o : kOpcoes)
        if (o.inicia == tarefa && tarefa != kGeral) return opcao(o);
    return {};
}

// Only an optional minus followed by 1 to 18 digits is accepted, so toLongLong cannot overflow.
// "+5", " 5", "1.0" and 19-digit numbers are refused.
std::optional<qlonglong> inteiro(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!forma.match(texto).hasMatch()) return std::nullopt;
    return texto.toLongLong();
}

// A filter's value that is not what its key takes (a date, a month, a code),
// named with the argument.
void verificarFiltro(const QString& filtro, const QString& chave, const QString& valor) {
    // The lambda throws through recusar, so any call to it ends the check.
    const auto recusarValor = [&](const QString& espera) {
        recusar(QStringLiteral("Valor \"%1\" não aceito em --filtro %2: %3.")
                    .arg(valor, filtro, espera));
    };
    if (chave == QLatin1String("admissao-de") || chave == QLatin1String("admissao-ate")) {
        // Both the shape and the calendar are checked: "31/02/2024" matches the pattern but QDate
        // rejects it, and "1/2/2024" fails the pattern.
        static const QRegularExpression forma(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
        if (!forma.match(valor).hasMatch() ||
            !QDate::fromString(valor, QStringLiteral("dd/MM/yyyy")).isValid())
            recusarValor(QStringLiteral("uma data dd/mm/aaaa"));
    } else if (chave == QLatin1String("mes-inicial") || chave == QLatin1String("mes-final")) {
        const auto mes = inteiro(valor);
        // Zero is allowed and means no month.
        if (!mes || *mes < 0 || *mes > 12)
            recusarValor(QStringLiteral("um mês de 1 a 12 (0 para nenhum)"));
    } else if (chave == QLatin1String("setor")) {
        if (!inteiro(valor)) recusarValor(QStringLiteral("o código numérico do setor"));
    } else if (chave == QLatin1String("matriculas")) {
        // Empty parts are skipped, so "1,,2" is two numbers, while "," alone leaves an empty list
        // and is refused. Each part is trimmed, so "1, 2" passes.
        const QStringList matriculas = valor.split(QLatin1Char(','), Qt::SkipEmptyParts);
        bool ok = !matriculas.isEmpty();
        for (const QString& m : matriculas) ok = ok && inteiro(m.trimmed()).has_value();
        if (!ok) recusarValor(QStringLiteral("matrículas numéricas separadas por vírgula"));
    } else if (chave == QLatin1String("quebra-unidade")) {
        // "sim", "nao" and "não" are accepted in any case.
        if (valor.compare(QLatin1String("sim"), Qt::CaseInsensitive) != 0 &&
            valor.compare(QLatin1String("nao"), Qt::CaseInsensitive) != 0 &&
            valor.compare(QStringLiteral("não"), Qt::CaseInsensitive) != 0)
            recusarValor(QStringLiteral("sim ou não"));
    } else if (valor.isEmpty()) {
        // Any other accepted key only needs a non-empty value.
        recusarValor(QStringLiteral("um valor"));
    }
}

void verificarRelatorio(const LinhaDeComando& linha) {
    // The report table of RelatorioLinhaComando is consulted at parse time, so an unknown report
    // or filter fails with status 2 here.
    const std::optional<QStringList> aceitos = filtrosDoRelatorio(linha.relatorio);
    if (!aceitos)
        recusar(QStringLiteral("Relatório \"%1\" desconhecido em --relatorio. Relatórios: %2.")
                    .arg(linha.relatorio, nomesRelatorios().join(QStringLiteral(", "))));
    std::set<QString> vistos;
    for (const QString& filtro : linha.filtros) {
        const qsizetype igual = filtro.indexOf(QLatin1Char('='));
        // Without an '=' indexOf gives -1, and left(-1) returns the whole text as the key. The
        // igual <= 0 test refuses that case and also "=x", whose key is empty.
        const QString chave = filtro.left(igual).trimmed().toLower();
        if (igual <= 0 || !aceitos->contains(chave))
            recusar(QStringLiteral("Filtro \"%1\" não aceito por %2 em --filtro. Filtros: %3.")
                        .arg(filtro, linha.relatorio,
                             aceitos->isEmpty() ? QStringLiteral("nenhum")
                                                : aceitos->join(QStringLiteral(", "))));
        // Keys are lowercased before the duplicate check, so "Setor=1" and "setor=2" count as the
        // same filter.
        if (!vistos.insert(chave).second)
            recusar(QStringLiteral("O filtro %1 foi informado mais de uma vez em --filtro.")
                        .arg(chave));
        // The value is everything after the first '=', trimmed, so "matriculas=1=2" passes on
        // "1=2", which is then refused as non-numeric.
        verificarFiltro(filtro, chave, filtro.mid(igual + 1).trimmed());
    }
    // Only the number's form is checked here; whether the profile may choose a unit is decided in
    // gerarRelatorio.
    if (!linha.unidade.isEmpty() && !inteiro(linha.unidade))
        recusar(QStringLiteral("--unidade espera o código numérico da unidade (recebido \"%1\").")
                    .arg(linha.unidade));
}

}  // namespace

TelaPrograma LinhaDeComando::tela() const {
    // Only the windows need a real display. A report draws its window offscreen, and every other
    // job needs no screen.
    switch (tarefa) {
        case TarefaPrograma::Janelas:
            return TelaPrograma::Real;
        case TarefaPrograma::Relatorio:
            return TelaPrograma::Invisivel;
        default:
            return TelaPrograma::Nenhuma;
    }
}

LinhaDeComando interpretarLinhaDeComando(const QStringList& argumentos) {
    LinhaDeComando linha;
    std::map<const Opcao*, QStringList> valores;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& argumento = argumentos[i];
        // The login argument is recognized only as the very first argument. Anywhere else it is
        // refused as an unexpected argument.
        if (i == 0 && argumento == kArgumentoLogin) {
            linha.argumentosLogin << argumento;
            continue;
        }
        QString nome;
        std::optional<QString> valor;
        if (argumento == QLatin1String("-h")) {
            nome = QStringLiteral("help");
        } else if (argumento.startsWith(QLatin1String("--")) && argumento.size() > 2) {
            const qsizetype igual = argumento.indexOf(QLatin1Char('='));
            // With '=', the name stops before it and the value is everything after, possibly
            // empty. "--pasta=" is refused below as missing its value, and "--=x" yields an empty
            // name that procurarOpcao does not find.
            nome = argumento.mid(2, igual < 0 ? -1 : igual - 2);
            if (igual >= 0) valor = argumento.mid(igual + 1);
        } else if (argumento.startsWith(QLatin1Char('-'))) {
            recusar(QStringLiteral("Opção desconhecida: %1.").arg(argumento));
        } else {
            recusar(QStringLiteral("Argumento inesperado: \"%1\".").arg(argumento));
        }
        const Opcao* o = procurarOpcao(nome);
        if (!o) recusar(QStringLiteral("Opção desconhecida: --%1.").arg(nome));
        if (!o->valor) {
            if (valor)
                recusar(QStringLiteral("A opção %1 não aceita valor (recebido \"%2\").")
                            .arg(opcao(*o), *valor));
        } else if (!valor) {
            // The next argument is the value, unless it is another option.
            if (i + 1 >= argumentos.size() || argumentos[i + 1].startsWith(QLatin1String("--")))
                recusar(QStringLiteral("A opção %1 precisa de um valor (%2).")
                            .arg(opcao(*o), QString::fromLatin1(o->valor)));
            // Only a leading "--" marks another option, so "--lista-ponto -1" takes "-1" as its
            // value. The ++i makes the loop skip the consumed value.
            valor = argumentos[++i];
        }
        // A value made only of blanks counts as missing. Options without a value never reach valor
        // here because o->valor is null for them.
        if (o->valor && valor->trimmed().isEmpty())
            recusar(QStringLiteral("A opção %1 precisa de um valor (%2).")
                        .arg(opcao(*o), QString::fromLatin1(o->valor)));
        if (valores.count(o) && !o->repetivel)
            recusar(QStringLiteral("A opção %1 foi informada mais de uma vez.").arg(opcao(*o)));
        // Options that take no value store an empty text. The map is keyed by pointers into
        // kOpcoes, one entry per option.
        valores[o] << valor.value_or(QString());
    }
    // --help is looked for only after the whole line is read. A malformed argument anywhere still
    // refuses the line, but job conflicts and missing values are not checked when --help is
    // present.
    if (valores.count(procurarOpcao(QStringLiteral("help")))) {
        linha.tarefa = TarefaPrograma::Ajuda;
        return linha;
    }

    // One job at a time, and each option with its own job.
    QStringList tarefas;
    // Pointer keys into one array iterate in table order. tarefa ends as the last job seen, which
    // only matters when exactly one job was given.
    for (const auto& [o, _] : valores) {
        if (o->inicia == kGeral) continue;
        tarefas << opcao(*o);
        linha.tarefa = o->inicia;
    }
    if (tarefas.size() > 1)
        recusar(QStringLiteral("Informe uma tarefa por vez: %1.")
                    .arg(tarefas.join(QStringLiteral(" e "))));
    // For example, "--pasta x" alone leaves tarefa as Janelas and is refused with "só vale com
    // --gerar-remessa".
    for (const auto& [o, _] : valores)
        if (o->pertence != kGeral && o->pertence != linha.tarefa)
            recusar(QStringLiteral("A opção %1 só vale com %2.")
                        .arg(opcao(*o), opcaoDaTarefa(o->pertence)));

    // Gives the first value of the option, or an empty text when the option was not given. Given
    // values are never blank, since blank ones were refused above.
    const auto valorDe = [&](const char* nome) -> QString {
        const auto it = valores.find(procurarOpcao(QString::fromLatin1(nome)));
        return it == valores.end() ? QString() : it->second.first();
    };
    // config stays nullopt unless --config was given.
    if (const QString config = valorDe("config"); !config.isEmpty()) linha.config = config;
    switch (linha.tarefa) {
        case TarefaPrograma::InicializarBanco:
            if (const QString demo = valorDe("demo"); !demo.isEmpty()) {
                const auto n = inteiro(demo);
                // The upper bound of 10,000,000 keeps the cast to int exact; 0 is allowed.
                if (!n || *n < 0 || *n > 10'000'000)
                    recusar(
                        QStringLiteral("--demo espera um número de servidores (0 ou mais; recebido "
                                       "\"%1\").")
                            .arg(demo));
                linha.servidoresDemo = int(*n);
            }
            break;
        case TarefaPrograma::GerarRemessa: {
            linha.codRemessa = valorDe("gerar-remessa");
            linha.pasta = valorDe("pasta");
            const auto codigo = inteiro(linha.codRemessa.trimmed());
            // The code must be a positive integer; "0" or "-3" is refused like text.
            if (!codigo || *codigo <= 0)
                recusar(QStringLiteral(
                            "Informe a remessa! (código numérico em --gerar-remessa, recebido "
                            "\"%1\")")
                            .arg(linha.codRemessa));
            if (linha.pasta.isEmpty())
                recusar(QStringLiteral("Informe a pasta do arquivo para envio! (--pasta)"));
            break;
        }
        case TarefaPrograma::ListaPonto:
            linha.codUnidadePonto = valorDe("lista-ponto");
            linha.saida = valorDe("saida");
            // Any integer passes, including -1 for all units. Whether the unit exists is checked
            // by gerarListaPonto, which also trims the stored text.
            if (!inteiro(linha.codUnidadePonto.trimmed()))
                recusar(QStringLiteral(
                            "Informe o Campus! (código numérico em --lista-ponto, -1 para todas "
                            "as unidades; recebido \"%1\")")
                            .arg(linha.codUnidadePonto));
            if (linha.saida.isEmpty())
                recusar(QStringLiteral("INFORME O NOME DO ARQUIVO DE SAÍDA (--saida)"));
            break;
        case TarefaPrograma::SincronizarUsuarios:
            // --senha-inicial is optional; without it the field stays empty.
            linha.arquivoSenhaInicial = valorDe("senha-inicial");
            break;
        case TarefaPrograma::Relatorio: {
            // The filters keep the order in which they were given. --pdf is required before
            // verificarRelatorio runs.
            linha.relatorio = valorDe("relatorio").trimmed();
            linha.pdf = valorDe("pdf");
            linha.unidade = valorDe("unidade").trimmed();
            const auto it = valores.find(procurarOpcao(QStringLiteral("filtro")));
            if (it != valores.end()) linha.filtros = it->second;
            if (linha.pdf.isEmpty()) recusar(QStringLiteral("Informe o arquivo PDF! (--pdf)"));
            verificarRelatorio(linha);
            break;
        }
        // Janelas, Ajuda and Versao take no values.
        default:
            break;
    }
    return linha;
}

QString ajudaLinhaDeComando() {
    QString texto = QStringLiteral(
        "Uso: cadastro-rh [--config ARQUIVO] [TAREFA ...]\n"
        "Cadastro de servidores da Gestão de Pessoas. Sem tarefa, abre as janelas.\n\n"
        "Opções:\n");
    for (const Opcao& o : kOpcoes) {
        QString forma = opcao(o);
        if (o.valor) forma += QStringLiteral(" ") + QString::fromLatin1(o.valor);
        // The width -28 left-aligns each option with its value name in a 28-character column; the
        // report help is appended after the options.
        texto += QStringLiteral("  %1  %2\n").arg(forma, -28).arg(QString::fromUtf8(o.descricao));
    }
    texto += QStringLiteral(
        "\nUma tarefa por execução. Os valores vêm como --opcao VALOR ou --opcao=VALOR. Uma linha "
        "de comando inválida termina com status 2 sem gravar nada.\n\n");
    return texto + ajudaRelatorios();
}

}  // namespace rh::app
