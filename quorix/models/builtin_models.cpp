#include "models/builtin_models.h"

#include <new>

TCalcModel* BuildBuiltInModels() noexcept {
  enum { kCocomo85, kCocomo87, kAda87, kApm88, kCocomoII97, kEarlyDesign, kCount };
  TCalcModel* m[kCount] = {};
  try {
    for (auto& p : m) {
      p = new (std::nothrow) TCalcModel();
      if (!p) throw std::bad_alloc();
    }
    // Each step copies a finished model, so the order matters.
    DefineCocomo85Model(*m[kCocomo85]);
    DefinePhaseMultipliers(*m[kCocomo85]);
    DefineEffortMultipliers(*m[kCocomo85]);
    *m[kCocomo87] = *m[kCocomo85];
    DefineCocomo87Model(*m[kCocomo87]);
    *m[kAda87] = *m[kCocomo87];
    DefineAda87Model(*m[kAda87]);
    *m[kApm88] = *m[kAda87];
    DefineAPM88Model(*m[kApm88]);
    *m[kCocomoII97] = *m[kCocomo87];
    DefineCocomoII97Model(*m[kCocomoII97]);
    *m[kEarlyDesign] = *m[kCocomoII97];
    DefineEarlyDesignModel(*m[kEarlyDesign]);
  } catch (const std::bad_alloc&) {
    // Strings of the records may also fail to allocate; leave nothing behind.
    for (TCalcModel* p : m) delete p;
    return nullptr;
  }
  // The copies carried the links along; set them last.
  m[kCocomoII97]->Next = m[kEarlyDesign];
  m[kEarlyDesign]->Next = m[kCocomo85];
  m[kCocomo85]->Next = m[kCocomo87];
  m[kCocomo87]->Next = m[kAda87];
  m[kAda87]->Next = m[kApm88];
  m[kApm88]->Next = nullptr;
  return m[kCocomoII97];
}
