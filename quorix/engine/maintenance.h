// Annual maintenance effort and the costs of a calculation pass, and the
// labour classes' costs and names.
#pragma once

#include <cstdint>
#include <string>

// Phase 5 effort of every component.
void CalculateMaintenance(uint8_t& code);
// Every component's phase 5 effort from x DSI per person-month.
void ComputeMaintenanceEfforts(float x);
// Costs of every component, of the estimate by phase and increment, of the
// initial RQ and PD part and of the breakage effort.
void ComputeCosts();
// Name of labour class a (1..12), from the estimate's table or the model's.
std::string GetLaborClassName(int a);
