// Builders of the six built-in calculation models.
#pragma once

#include "core/calcmodel.h"

// COCOMO_85: the header, defaults and tables; then its detailed and
// intermediate/maintenance multipliers.
void DefineCocomo85Model(TCalcModel& m);
void DefineActivityDistribution(TCalcModel& m);
void DefinePhaseMultipliers(TCalcModel& m);
void DefineEffortMultipliers(TCalcModel& m);

// Each derived model starts as a copy of its parent and changes what differs.
void DefineCocomo87Model(TCalcModel& m);      // parent COCOMO_85
void DefineAda87Model(TCalcModel& m);         // parent COCOMO_87
void DefineAPM88Model(TCalcModel& m);         // parent ADA_87
void DefineCocomoII97Model(TCalcModel& m);    // parent COCOMO_87
void DefineEarlyDesignModel(TCalcModel& m);   // parent COCOMO_II.97

// Builds all six and chains them in the order "COCOMO_II.97", "Early_Design",
// "COCOMO_85", "COCOMO_87", "ADA_87", "APM_88". The caller owns the records
// (free each with delete). Returns the head, or nullptr when memory is short;
// nothing is left allocated then.
TCalcModel* BuildBuiltInModels() noexcept;
