// The wait of a lost connection in the windows: a modal countdown that
// names the database and the attempt, lets the windows paint, and can be
// given up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/AvisoReconexaoJanela.h"

namespace {

TEST(AvisoReconexaoJanela, ContaAEsperaEmUmaJanelaModalQuePodeDesistir) {
    rh::ui::AvisoReconexaoJanela aviso;
    QString texto;
    bool modal = false;
    QTimer::singleShot(100, [&] {
        ASSERT_TRUE(aviso.dialogo());
        modal = aviso.dialogo()->isVisible() && aviso.dialogo()->isModal();
        texto = aviso.dialogo()->labelText();
    });
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_TRUE(aviso.aguardar("PostgreSQL \"rh\" em db", 2, 5, 400));
    EXPECT_GE(relogio.elapsed(), 400);
    EXPECT_TRUE(modal);
    EXPECT_EQ(texto,
              "Sem conexão com o banco de dados PostgreSQL \"rh\" em db.\nNova tentativa "
              "de conexão em 1 s (tentativa 2 de 5)...");

    // "&Desistir" ends the wait at once.
    QTimer::singleShot(50, [&] {
        for (auto* b : aviso.dialogo()->findChildren<QPushButton*>())
            if (b->text() == "&Desistir") b->click();
    });
    EXPECT_FALSE(aviso.aguardar("PostgreSQL \"rh\"", 3, 5, 60'000));
    aviso.concluir("PostgreSQL \"rh\"", false);
    EXPECT_FALSE(aviso.dialogo());
}

}  // namespace
