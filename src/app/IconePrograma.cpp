#include "app/IconePrograma.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resources of a static library are registered by hand (outside any
// namespace, as Qt asks).
static void registrarRecursos() {
    Q_INIT_RESOURCE(recursos);
}

namespace rh::app {

QIcon iconeDoPrograma() {
    registrarRecursos();
    QSvgRenderer desenho(QStringLiteral(":/cadastro-rh/cadastro-rh.svg"));
    QIcon icone;
    if (!desenho.isValid()) return icone;
    for (const int lado : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap imagem(lado, lado);
        imagem.fill(Qt::transparent);
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing);
        desenho.render(&pintor);
        pintor.end();
        icone.addPixmap(imagem);
    }
    return icone;
}

}  // namespace rh::app
