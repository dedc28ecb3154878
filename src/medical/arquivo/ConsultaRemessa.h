#pragma once

#include <QString>

namespace rh::db {
class Dialeto;
}

namespace rh::medical {

// The rows of a batch's file, one per procedure of a servant in the batch
// (parameter CODREMESSA), ordered by name, servant code and procedure code:
// the servant's columns, the operator's codes of marital status and country,
// the birth state when it is a Brazilian state (else two blanks) and the
// procedure code. Shared by the file window's grid and the file job.
QString sqlLinhasRemessa();

// The batch list of the file window (parameter ANO: a year, or null for
// all), in alphabetical order, with the server's date and time in SYSDATE.
QString sqlListaRemessas(const db::Dialeto& dialeto);

}  // namespace rh::medical
