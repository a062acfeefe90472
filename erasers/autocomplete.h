// The AutoComplete items of the [IE] section: saved passwords (the values of
// IntelliForms\SPW) and form data in the Protected Storage area, which on the
// NT family only the helper service, running as the local system account,
// may delete.
#pragma once

#include "platform/ui.h"

void EraseIEAutoPasswords(platform::ui::Memo& log);
void EraseIEAutoFormData();
