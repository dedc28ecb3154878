#pragma once

class QPainter;

namespace rh::relatorio {

struct Documento;
struct Pagina;

// The one paint routine of the engine: preview, printer and PDF all paint
// through it. The painter's coordinates must be millimetres from the paper's
// top-left corner (the caller scales by its device's resolution and zoom).
class PintorPagina {
public:
    static void pintar(QPainter& painter, const Documento& documento, int indicePagina);
    // A page that is not (or not yet) among the document's pages: a streamed
    // output paints each page as it comes, against the document's moment.
    static void pintar(QPainter& painter, const Documento& documento, const Pagina& pagina);
};

}  // namespace rh::relatorio
