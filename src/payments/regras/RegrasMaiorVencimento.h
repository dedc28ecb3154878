#pragma once

namespace rh::db {
class Dataset;
}

namespace rh::payments {

// One highest salary is active at a time (RECH_MAIORVENCIMENTO, situation
// "A"), whichever row the registry saves as active. The rule runs as the
// before-post hook of the registry's dataset: after the required fields
// were checked, inside the save's transaction, so a save the database
// refuses undoes it with the rest.
class RegrasMaiorVencimento {
public:
    // Before `linha` (a row of RECH_MAIORVENCIMENTO being posted) is written:
    // when it is active, every other active row becomes inactive first, as
    // the partial unique index admits one active row.
    static void antesDeGravar(db::Dataset& linha);
};

}  // namespace rh::payments
