// The program's start: from the process being started to the login window
// painted, with the embedded demo database present, beside a bare Qt window
// (an application object and an empty widget, to its first paint). Each is a
// fresh process of this executable (the program's start-up code as
// main.cpp runs it, or the bare window), which ends itself as soon as the
// window has been painted; the rounds alternate the two, so the load of a
// shared machine falls on both. Goal: the program at most 1.5 times the bare
// window.
//
// Settings (environment):
//   RH_BENCH_RODADAS     rounds (default 20)
//   RH_BENCH_INICIO      folder of the demo database and configuration of the runs (default
//                        /tmp/rh-bench-inicio); the first run creates the demo database there
//   QT_QPA_PLATFORM      as for any Qt program (./scripts/bench runs offscreen)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "BancoDeBench.h"
#include "ResumoBench.h"
#include "app/AplicacaoCadastro.h"
#include "app/Inicializacao.h"
#include "app/linha/LinhaDeComando.h"

namespace {

const char* kJanelaNua = "--janela-nua";
const char* kPrograma = "--programa";

// Ends the process right after the first paint of a window the predicate
// accepts: the paint has been delivered and the window flushed when the
// zero timer runs.
class AoPintar : public QObject {
public:
    explicit AoPintar(std::function<bool(QWidget*)> aceita) : m_aceita(std::move(aceita)) {}
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !m_visto) {
            auto* w = qobject_cast<QWidget*>(objeto);
            if (w && m_aceita(w->window())) {
                m_visto = true;
                QTimer::singleShot(0, [] {
                    std::fflush(nullptr);
                    std::_Exit(0);
                });
            }
        }
        return false;
    }

private:
    std::function<bool(QWidget*)> m_aceita;
    bool m_visto = false;
};

int janelaNua(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget janela;
    AoPintar fim([&](QWidget* w) { return w == &janela; });
    app.installEventFilter(&fim);
    janela.resize(400, 200);
    janela.show();
    return app.exec();
}

int programa(int argc, char** argv) {
    // As main.cpp: the command line read once, the application object, the
    // whole start-up up to the login window.
    rh::app::LinhaDeComando linha;
    try {
        linha = rh::app::interpretarLinhaDeComando({});
    } catch (const rh::app::ErroLinhaDeComando& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
        return 2;
    }
    rh::app::AplicacaoCadastro app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cadastro-rh"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2"));
    AoPintar fim([](QWidget* w) { return w->inherits("rh::app::TFrmSenha"); });
    app.installEventFilter(&fim);
    return rh::app::executarPrograma(app, linha);
}

double media(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / double(v.size());
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One start of this executable in `modo`, in milliseconds to its end.
double iniciar(const QString& modo, const QProcessEnvironment& ambiente) {
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {modo});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s terminou com %d: %s\n", qPrintable(modo), p.exitCode(),
                     qPrintable(QString::fromLocal8Bit(p.readAllStandardOutput())));
        return -1;
    }
    return t.nsecsElapsed() / 1e6;
}

void BM_Inicio(benchmark::State& state) {
    const QString pasta =
        qEnvironmentVariable("RH_BENCH_INICIO", QStringLiteral("/tmp/rh-bench-inicio"));
    QDir().mkpath(pasta + "/dados");
    QDir().mkpath(pasta + "/config");
    // The demo database of the user's data folder, no configuration file.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), pasta + "/dados");
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), pasta + "/config");
    ambiente.remove(QStringLiteral("CADASTRO_RH_CONFIG"));
    // The first start creates the demo database; it and one start of each
    // kind warm the disk cache and are not counted.
    for (const char* modo : {kPrograma, kJanelaNua, kPrograma}) {
        if (iniciar(QString::fromLatin1(modo), ambiente) < 0) {
            state.SkipWithError("a partida falhou");
            return;
        }
    }
    const int rodadas = rh::bench::inteiroDoAmbiente("RH_BENCH_RODADAS", 20);
    std::vector<double> nua, prog;
    for (auto _ : state) {
        for (int r = 0; r < rodadas; ++r) {
            const double a = iniciar(QString::fromLatin1(kJanelaNua), ambiente);
            const double b = iniciar(QString::fromLatin1(kPrograma), ambiente);
            if (a < 0 || b < 0) {
                state.SkipWithError("a partida falhou");
                return;
            }
            nua.push_back(a);
            prog.push_back(b);
        }
    }
    state.counters["janela_nua_ms"] = media(nua);
    state.counters["programa_ms"] = media(prog);
    state.counters["janela_nua_mediana_ms"] = mediana(nua);
    state.counters["programa_mediana_ms"] = mediana(prog);
    const double razao = media(prog) / media(nua);
    state.counters["razao"] = razao;
    rh::bench::registrarMeta(
        {QStringLiteral("partida até a janela de login (banco de demonstração)"),
         QStringLiteral("SQLite"), rh::bench::ms(media(prog)),
         QStringLiteral("janela Qt nua ") + rh::bench::ms(media(nua)), rh::bench::numero(razao),
         QStringLiteral("<= 1,5"), razao <= 1.5});
}

BENCHMARK(BM_Inicio)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], kJanelaNua) == 0) return janelaNua(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kPrograma) == 0) return programa(argc, argv);
    QCoreApplication app(argc, argv);
    if (!rh::bench::rodarBenchmarks(&argc, argv)) return 1;
    benchmark::Shutdown();
    return 0;
}
