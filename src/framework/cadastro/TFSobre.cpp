/*
 * Shows an about dialog that is a single picture painted at construction: the department title,
 * the organisation name and the program version, in white on a filled background. Return, Enter or
 * Escape close it by accepting.
 */
#include "framework/cadastro/TFSobre.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/versao/VersaoPrograma.h"

namespace rh::framework {

namespace {
QPixmap desenharPainel(const QString& organizacao, const QString& departamento) {
    // Same 500 by 273 size as setFixedSize below, so with zero layout margins the picture fills
    // the dialog exactly.
    QPixmap p(500, 273);
    p.fill(QColor(0, 122, 90));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(26);
    g.setFont(f);
    // Three bands top to bottom: the title in bold 26 px and the organisation in 16 px, both
    // word-wrapped, then the version line at 12 px without wrapping.
    g.drawText(QRect(20, 40, 460, 110), Qt::AlignCenter | Qt::TextWordWrap, departamento);
    f.setBold(false);
    f.setPixelSize(16);
    g.setFont(f);
    g.drawText(QRect(20, 160, 460, 60), Qt::AlignCenter | Qt::TextWordWrap, organizacao);
    f.setPixelSize(12);
    g.setFont(f);
    g.drawText(QRect(20, 235, 460, 24), Qt::AlignCenter,
               QStringLiteral("cadastro-rh — versão ") + versao::versaoPrograma());
    return p;
}
}  // namespace

TFSobre::TFSobre(const QString& nomeOrganizacao, const QString& tituloDepartamento, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(nomeOrganizacao);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* imagem = new QLabel;
    imagem->setPixmap(desenharPainel(nomeOrganizacao, tituloDepartamento));
    // What the picture says, for a screen reader.
    imagem->setAccessibleName(tituloDepartamento + QStringLiteral(" — ") + nomeOrganizacao +
                              QStringLiteral(" — cadastro-rh, versão ") + versao::versaoPrograma());
    layout->addWidget(imagem);
    setFixedSize(500, 273);
}

void TFSobre::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter ||
        evento->key() == Qt::Key_Escape) {
        // Escape also ends with accept, not QDialog's default reject, so each of the three keys
        // closes the dialog the same way.
        accept();
        return;
    }
    // Every other key gets QDialog's usual handling.
    QDialog::keyPressEvent(evento);
}

}  // namespace rh::framework
