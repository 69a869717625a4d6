#pragma once
// The battle line-up menu "MenuDoiHinh" (dragon care), opened by name from
// the screens of the battle modes.

namespace game::modes {

// Opens "MenuDoiHinh" under the object tagged "trencung", shown, just below
// it; without that layer the refusal is logged with `who`.
void MoDoiHinh(const char* who);

}  // namespace game::modes
