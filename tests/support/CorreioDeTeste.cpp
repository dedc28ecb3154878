/*
 * Finds the SMTP server the test run provides and reads back a message it stored. The raw .eml
 * file is picked by a marker string, then Python's e-mail parser decodes it along with the .json
 * file beside it, which holds the envelope recipients and the authentication flag.
 */
#include "support/CorreioDeTeste.h"

#include <QDir>
#include <QFile>

#include "support/LeitoresArquivo.h"

namespace rh::teste {

namespace {

const char* kLeitor = R"(
import json, sys, email
from email import policy
base = sys.argv[1]
m = email.message_from_bytes(open(base + '.eml', 'rb').read(), policy=policy.default)
env = json.load(open(base + '.json'))
lista = lambda h: [a.addr_spec for a in m[h].addresses] if m[h] else []
print(json.dumps({
  'assunto': str(m['Subject']), 'de': str(m['From']), 'para': lista('To'), 'cc': lista('Cc'),
  'nomesPara': [a.display_name for a in m['To'].addresses] if m['To'] else [],
  'temBcc': m['Bcc'] is not None, 'prioridade': str(m['X-Priority']),
  'confirmacao': str(m['Disposition-Notification-To']),
  'corpo': m.get_content().replace('\r\n', '\n'), 'envelope': env['para'],
  'autenticado': env['autenticado']}))
)";

}  // namespace

std::optional<ServidorSmtpDeTeste> servidorSmtpDeTeste() {
    const QString endereco = qEnvironmentVariable("RH_TEST_SMTP");
    const QString pasta = qEnvironmentVariable("RH_TEST_SMTP_PASTA");
    if (endereco.isEmpty() || pasta.isEmpty()) return std::nullopt;
    return ServidorSmtpDeTeste{endereco.section(u':', 0, 0), endereco.section(u':', 1).toInt(),
                               pasta};
}

QJsonObject mensagemGuardada(const ServidorSmtpDeTeste& servidor, const QString& marca) {
    const QDir pasta(servidor.pasta);
    for (const QString& nome : pasta.entryList({QStringLiteral("*.eml")}, QDir::Files)) {
        QFile arquivo(pasta.filePath(nome));
        // The mark is sought in the file's raw bytes, so it must appear there as plain UTF-8;
        // files that cannot be opened are passed over.
        if (!arquivo.open(QIODevice::ReadOnly) || !arquivo.readAll().contains(marca.toUtf8()))
            continue;
        // chopped(4) drops .eml, leaving the base name that the script extends to both .eml and
        // .json.
        return teste::lerComPython(kLeitor, pasta.filePath(nome.chopped(4))).object();
    }
    return {};
}

}  // namespace rh::teste
