/*
 * Derives plain caption text from form labels, marks the captions of required fields, and settles
 * the name a field is shown under. Legends for each field live as a map property on the dataset,
 * keyed by upper-cased column name. A process-wide registry of default captions backs them up.
 * nomeParaUsuario tries, in order, the display label, the dataset legend, the default caption and
 * then the raw name. rotularCampos fills the dataset legends from labels whose buddies are bound
 * editors, so buddies must be set before it runs; it then makes the grids reread their headers.
 */
#include "platform/ui/RotulosCampos.h"

#include <QLabel>
#include <QTextDocument>
#include <QVariantMap>
#include <QWidget>

#include "platform/db/Campo.h"
#include "platform/db/Dataset.h"
#include "platform/ui/EditorVinculado.h"
#include "platform/ui/GradeDataset.h"

namespace rh::ui {

// Walks the caption once: a lone '&' is dropped, "&&" yields one '&', and a trailing lone '&'
// vanishes. "&Descrição*:" becomes "Descrição*:" here, then the two loops strip the ':' and the
// '*' from the ends, giving "Descrição".
QString textoDoRotulo(const QString& legenda) {
    QString s;
    s.reserve(legenda.size());
    for (qsizetype i = 0; i < legenda.size(); ++i) {
        if (legenda.at(i) != QLatin1Char('&')) {
            s += legenda.at(i);
        } else if (i + 1 < legenda.size() && legenda.at(i + 1) == QLatin1Char('&')) {
            s += QLatin1Char('&');  // "&&" shows one "&"
            ++i;
        }
    }
    s = s.simplified();
    const auto marca = [](QChar c) { return c == QLatin1Char('*') || c == QLatin1Char(':'); };
    while (!s.isEmpty() && marca(s.front())) s = s.mid(1).trimmed();
    while (!s.isEmpty() && marca(s.back())) s = s.chopped(1).trimmed();
    return s;
}

// Colons are dropped from the end first, so "Servidor*:" counts as marked. A '*' in the middle of
// the text does not.
bool rotuloMarcado(const QString& legenda) {
    QString s = legenda.trimmed();
    while (s.endsWith(QLatin1Char(':'))) s.chop(1);
    return s.startsWith(QLatin1Char('*')) || s.endsWith(QLatin1Char('*'));
}

namespace {
// Removes a leading '*' and a '*' just before the trailing colons, keeping those colons:
// "Servidor*:" becomes "Servidor:".
QString semMarca(const QString& legenda) {
    QString s = legenda.trimmed();
    if (s.startsWith(QLatin1Char('*'))) s = s.mid(1).trimmed();
    QString fim;
    while (s.endsWith(QLatin1Char(':'))) {
        fim += QLatin1Char(':');
        s.chop(1);
    }
    if (s.endsWith(QLatin1Char('*'))) s = s.chopped(1).trimmed();
    return s + fim;
}
}  // namespace

void marcarObrigatorios(QWidget& raiz,
                        const std::function<bool(const QWidget& campo)>& obrigatorio) {
    // The mark goes where the window's captions already carry it: after the
    // caption ("Servidor*:") or before it ("*Nome").
    bool aoFim = false;
    // aoFim turns true as soon as any buddied label ends with '*' before its colons. Every mark
    // added below then goes after the text; otherwise it goes in front.
    for (const QLabel* r : raiz.findChildren<QLabel*>()) {
        QString t = r->text().trimmed();
        while (t.endsWith(QLatin1Char(':'))) t.chop(1);
        aoFim = aoFim || (r->buddy() && t.endsWith(QLatin1Char('*')));
    }
    for (QLabel* r : raiz.findChildren<QLabel*>()) {
        QWidget* campo = r->buddy();
        // Labels without a buddy and rich-text captions are skipped entirely: they get neither the
        // property nor a mark.
        if (!campo || Qt::mightBeRichText(r->text())) continue;
        const bool exigido = obrigatorio(*campo);
        campo->setProperty(kPropriedadeObrigatorio, exigido);
        const QString texto = r->text();
        if (exigido && !rotuloMarcado(texto)) {
            QString t = texto.trimmed();
            if (!aoFim) {
                r->setText(QLatin1Char('*') + t);
                continue;
            }
            // Places the mark before the trailing colons: "Servidor:" becomes "Servidor*:".
            qsizetype fim = t.size();
            while (fim > 0 && t.at(fim - 1) == QLatin1Char(':')) --fim;
            t.insert(fim, QLatin1Char('*'));
            r->setText(t);
        } else if (!exigido && rotuloMarcado(texto)) {
            r->setText(semMarca(texto));
        }
    }
}

namespace {
// The legends live with the dataset (one window's captions for its own
// datasets), under a property of the object.
constexpr char kLegendas[] = "rhLegendasCampos";
}  // namespace

QString legendaDoCampo(const db::Dataset& dataset, const QString& campo) {
    // Keys are upper-cased on both read and write, so the case of the field name does not matter.
    // A dataset without the property gives an empty map, and so an empty legend.
    return dataset.property(kLegendas).toMap().value(campo.toUpper()).toString();
}

void defineLegendaDoCampo(db::Dataset& dataset, const QString& campo, const QString& legenda) {
    QVariantMap legendas = dataset.property(kLegendas).toMap();
    legendas.insert(campo.toUpper(), legenda);
    dataset.setProperty(kLegendas, legendas);
}

namespace {
// A function-local static, created on first use and shared by the whole process. A later
// registration under the same upper-cased key overwrites the earlier one.
QHash<QString, QString>& legendasPadrao() {
    static QHash<QString, QString> legendas;
    return legendas;
}
}  // namespace

void registrarLegendasPadrao(const QHash<QString, QString>& legendas) {
    for (auto it = legendas.begin(); it != legendas.end(); ++it)
        legendasPadrao().insert(it.key().toUpper(), it.value());
}

QString legendaPadrao(const QString& coluna) {
    return legendasPadrao().value(coluna.toUpper());
}

QString nomeParaUsuario(const db::Dataset& dataset, const db::Campo& campo) {
    if (!campo.definicao().rotulo.isEmpty()) return campo.definicao().rotulo;
    if (QString legenda = legendaDoCampo(dataset, campo.nome()); !legenda.isEmpty()) return legenda;
    if (QString legenda = legendaPadrao(campo.nome()); !legenda.isEmpty()) return legenda;
    return campo.nome();
}

// A field not found in the dataset falls back to the label definirCampo gives for the name, then
// to the same legend order as above.
QString nomeParaUsuario(db::Dataset& dataset, const QString& campo) {
    if (const db::Campo* c = dataset.procurarCampo(campo)) return nomeParaUsuario(dataset, *c);
    if (const QString& rotulo = dataset.definirCampo(campo).rotulo; !rotulo.isEmpty())
        return rotulo;
    if (QString legenda = legendaDoCampo(dataset, campo); !legenda.isEmpty()) return legenda;
    if (QString legenda = legendaPadrao(campo); !legenda.isEmpty()) return legenda;
    return campo;
}

void rotularCampos(QWidget& janela) {
    for (const QLabel* r : janela.findChildren<QLabel*>()) {
        auto* editor = dynamic_cast<EditorVinculado*>(r->buddy());
        // Only labels whose buddy is an EditorVinculado bound to a dataset count; rich-text
        // captions are left out.
        if (!editor || !editor->dataset() || Qt::mightBeRichText(r->text())) continue;
        const QString texto = textoDoRotulo(r->text());
        // The first caption of a field names it.
        if (texto.isEmpty() || !legendaDoCampo(*editor->dataset(), editor->nomeCampo()).isEmpty())
            continue;
        defineLegendaDoCampo(*editor->dataset(), editor->nomeCampo(), texto);
    }
    // The grids read their titles again (and widen their columns to them).
    for (GradeDataset* g : janela.findChildren<GradeDataset*>())
        if (g->modelo() && g->modelo()->columnCount() > 0)
            Q_EMIT g->modelo()->headerDataChanged(Qt::Horizontal, 0,
                                                  g->modelo()->columnCount() - 1);
}

}  // namespace rh::ui
