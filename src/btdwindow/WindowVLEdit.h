#pragma once
// "Edit Victory Location": the small modal dialog in which one VL of the
// open BTD is edited, or a new one made, from the overview map. It gets a
// record (the clicked mega tile, and the values of the VL standing there)
// and the VL list row it stands for (-1 for a new VL); "Set VL" / "Add VL"
// hands the edited record back, "Delete VL" hands back nothing (delete that
// row), "Cancel" hands back nothing at all. The position is not edited
// here.

#include <cstdint>
#include <functional>
#include <optional>

#include "btd/VictoryLocationClass.h"
#include "platform/Window.h"

namespace torvek {

class WindowVLEdit : public platform::Window {
  Q_OBJECT

 public:
  // The record to store (nothing: delete the row) and the row.
  using GiveBack = std::function<void(const std::optional<VictoryLocationClass>& vl, int32_t row)>;

  WindowVLEdit();

  // Loads the dialog; call before showing it.
  void InitWithVLData(const VictoryLocationClass& vl, int32_t index, GiveBack giveBack);
  // The controls into the record, handed back; False (the dialog stays open,
  // the user told why) when a field holds what a VL cannot take.
  bool SaveVL();
  void DeleteVL();

 protected:
  bool eventKeyDown(QKeyEvent* event) override;

 private:
  VictoryLocationClass myVictoryLocation;
  int32_t myIndex = -1;
  GiveBack myGiveBack;
};

}  // namespace torvek
