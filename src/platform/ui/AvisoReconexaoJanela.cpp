/*
 * Shows a modal progress box that counts down a reconnection wait. aguardar creates the box on its
 * first call and reuses it, runs a local event loop driven by a 50 ms timer that moves the bar and
 * the remaining seconds, and returns whether the wait ran out without being canceled. concluir and
 * the destructor delete the box, so the next aguardar builds a new one.
 */
#include "platform/ui/AvisoReconexaoJanela.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace rh::ui {

AvisoReconexaoJanela::~AvisoReconexaoJanela() {
    delete m_dialogo;
}

QString AvisoReconexaoJanela::texto(const QString& banco, int tentativa, int tentativas,
                                    int segundos) {
    return QStringLiteral(
               "Sem conexão com o banco de dados %1.\nNova tentativa de conexão em "
               "%2 s (tentativa %3 de %4)...")
        .arg(banco)
        .arg(segundos)
        .arg(tentativa)
        .arg(tentativas);
}

bool AvisoReconexaoJanela::aguardar(const QString& banco, int tentativa, int tentativas,
                                    int esperaMs) {
    if (!m_dialogo) {
        m_dialogo = new QProgressDialog(QApplication::activeWindow());
        m_dialogo->setWindowTitle(QStringLiteral("Sem conexão com o banco de dados"));
        m_dialogo->setCancelButtonText(QStringLiteral("&Desistir"));
        m_dialogo->setWindowModality(Qt::ApplicationModal);
        m_dialogo->setAutoReset(false);
        m_dialogo->setAutoClose(false);
        m_dialogo->setMinimumDuration(0);
    }
    QProgressDialog& dialogo = *m_dialogo;
    // The range is the wait in milliseconds, so the bar's value is the elapsed time.
    dialogo.setRange(0, esperaMs);
    dialogo.setValue(0);
    dialogo.show();
    QElapsedTimer relogio;
    relogio.start();
    QEventLoop laco;
    QTimer tique;
    tique.setInterval(50);
    QObject::connect(&tique, &QTimer::timeout, &laco, [&] {
        const qint64 passado = relogio.elapsed();
        // m_dialogo is a QPointer: if the box is destroyed during the loop, the wait ends and
        // aguardar returns false.
        if (passado >= esperaMs || !m_dialogo || m_dialogo->wasCanceled()) {
            laco.quit();
            return;
        }
        m_dialogo->setValue(int(passado));
        m_dialogo->setLabelText(
            texto(banco, tentativa, tentativas, int((esperaMs - passado + 999) / 1000)));
    });
    // Seconds are rounded up: a 2500 ms wait shows 3 s.
    dialogo.setLabelText(texto(banco, tentativa, tentativas, (esperaMs + 999) / 1000));
    tique.start();
    laco.exec();
    return m_dialogo && !m_dialogo->wasCanceled();
}

void AvisoReconexaoJanela::concluir(const QString&, bool) {
    delete m_dialogo;
}

}  // namespace rh::ui
