// The simulated input controls: nothing native to mirror or read back; the
// controls' own state is what the tests see and change.
#include "platform/ui_inputs.h"
#include "platform/ui_inputs_native.h"

namespace platform::ui::native {

void setButtonChecked(Handle, bool) {}
std::optional<bool> readButtonChecked(Handle) { return std::nullopt; }

void setupEdit(Handle, const EditStyle&, Edit&) {}
std::optional<std::string> readEditText(Handle) { return std::nullopt; }
void setEditSelection(Handle, size_t, size_t) {}
std::optional<size_t> readEditSelectionLength(Handle) { return std::nullopt; }
std::optional<int> spinDelta(Handle, intptr_t) { return std::nullopt; }

void setupComboBox(Handle, const std::vector<std::string>&) {}
void setComboIndex(Handle, int) {}
std::optional<int> readComboIndex(Handle) { return std::nullopt; }

void setupListBox(Handle, int) {}
void insertListBoxItem(Handle, size_t, const std::string&) {}
void deleteListBoxItem(Handle, size_t) {}
void setListBoxSelected(Handle, size_t, bool) {}
std::optional<std::vector<bool>> readListBoxSelection(Handle) { return std::nullopt; }

void setupTabControl(Handle, const std::vector<std::string>&, Handle) {}
void setActiveTab(Handle, size_t) {}
std::optional<size_t> tabChange(Handle, intptr_t) { return std::nullopt; }

}  // namespace platform::ui::native
