#pragma once

// The goals of the benchmarks, one line per goal and backend: what the
// program measured, its anchor (what the same work costs without the
// program, or the limit itself), the ratio or figure the goal is about and
// whether it was met. Each line goes to standard output and, when
// RH_BENCH_RESUMO names a file, is appended to it (fields separated by tabs)
// for the summary table that ./scripts/bench prints at the end.

#include <QFile>
#include <QString>
#include <cstdio>

namespace rh::bench {

struct Meta {
    QString trabalho;  // the work measured
    QString banco;     // "SQLite", "PostgreSQL" or "-"
    QString programa;  // the program's figure, with its unit
    QString ancora;    // the anchor's figure, with what it is
    QString medida;    // the ratio or figure the goal is about
    QString meta;      // the goal, as "<= 1,5" or "< 50 ms"
    bool cumprida = false;
};

inline void registrarMeta(const Meta& m) {
    const QString linha = QStringList{m.trabalho,
                                      m.banco,
                                      m.programa,
                                      m.ancora,
                                      m.medida,
                                      m.meta,
                                      m.cumprida ? QStringLiteral("sim") : QStringLiteral("NÃO")}
                              .join(QLatin1Char('\t'));
    std::printf("META\t%s\n", linha.toUtf8().constData());
    std::fflush(stdout);
    const QString arquivo = qEnvironmentVariable("RH_BENCH_RESUMO");
    if (arquivo.isEmpty()) return;
    QFile f(arquivo);
    if (f.open(QIODevice::Append | QIODevice::Text)) f.write(linha.toUtf8() + '\n');
}

// A figure with its unit, in the Brazilian way ("1,25").
inline QString numero(double valor, int casas = 2) {
    return QString::number(valor, 'f', casas).replace(QLatin1Char('.'), QLatin1Char(','));
}

inline QString ms(double valor, int casas = 1) {
    return numero(valor, casas) + QStringLiteral(" ms");
}

}  // namespace rh::bench
