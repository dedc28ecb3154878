#include "platform/rtf/DestinosIgnorados.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace rh::rtf {

namespace {

// Destinations whose content is not part of the text: document information,
// headers and footers, notes, fields' instructions, drawing objects, the
// pictures meant for older readers and the tables of other programs.
constexpr std::array<std::string_view, 75> kDestinosIgnorados = {
    "aftncn",
    "aftnsep",
    "aftnsepc",
    "annotation",
    "atnauthor",
    "atndate",
    "atnicn",
    "atnid",
    "atnparent",
    "atnref",
    "atntime",
    "atrfend",
    "atrfstart",
    "author",
    "bkmkend",
    "bkmkstart",
    "buptim",
    "category",
    "colorschememapping",
    "comment",
    "company",
    "creatim",
    "datafield",
    "datastore",
    "do",
    "doccomm",
    "docvar",
    "falt",
    "fchars",
    "filetbl",
    "fldinst",
    "fontemb",
    "fontfile",
    "footer",
    "footerf",
    "footerl",
    "footerr",
    "footnote",
    "ftncn",
    "ftnsep",
    "ftnsepc",
    "generator",
    "header",
    "headerf",
    "headerl",
    "headerr",
    "hlinkbase",
    "info",
    "keycode",
    "keywords",
    "latentstyles",
    "lchars",
    "listpicture",
    "manager",
    "mmathPr",
    "nonshppict",
    "object",
    "operator",
    "panose",
    "pgdsctbl",
    "printim",
    "private",
    "revtbl",
    "revtim",
    "rsidtbl",
    "rxe",
    "shp",
    "subject",
    "tc",
    "template",
    "themedata",
    "title",
    "txe",
    "xe",
};

}  // namespace

bool destinoIgnorado(QByteArrayView palavra) {
    const std::string_view p(palavra.data(), static_cast<std::size_t>(palavra.size()));
    return std::find(kDestinosIgnorados.begin(), kDestinosIgnorados.end(), p) !=
           kDestinosIgnorados.end();
}

}  // namespace rh::rtf
