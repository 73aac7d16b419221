/*
 * Hands out two separate cairo-backed suppliers, each created on first use and kept for the life
 * of the process.
 */
#include "moxui/drawbot/SupplierInterface.h"

#include "moxui/drawbot/CairoSupplier.h"

namespace moxui::drawbot {

SupplierInterface* GetDefaultDrawSupplier() {
  static CairoSupplier supplier(true);
  return &supplier;
}

SupplierInterface* GetOSDrawSupplier() {
  static CairoSupplier supplier(true);
  return &supplier;
}

}  // namespace moxui::drawbot
