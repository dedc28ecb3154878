#pragma once

#include <QByteArrayView>
#include <QString>

class QFileDevice;
class QSaveFile;

namespace rh::erros {

// The Portuguese text of a system error number (errno) met while reading or
// writing a file: "Não há espaço disponível no disco" for ENOSPC, and so on;
// a number without a text of ours keeps the system's own, with the number.
QString mensagemErroSistema(int codigo);

// Writes every byte or says why not. Qt reports a disk that fills in the
// middle of a write as a short count with "Unknown error", and lets a
// QSaveFile commit the truncated file afterwards; here a short write is a
// failure and the reason is the system's error in Portuguese. Returns an
// empty text when everything was written; otherwise the caller must not
// commit the file.
QString gravarTudo(QFileDevice& arquivo, QByteArrayView dados);

// Puts a QSaveFile in place, or says why not (empty when done). Qt 6.4's
// commit() reports success when the last write-out fails (a disk that fills
// at the end of a small file), leaving the file empty or cut; here the
// buffer is written out first and the file is not put in place when that
// fails.
QString confirmarArquivo(QSaveFile& arquivo);

// Why the last operation on the file failed, in Portuguese when the system
// said (errno, read at once after the failing call).
QString motivoFalhaArquivo(const QFileDevice& arquivo, int erroSistema);

}  // namespace rh::erros
