// SyncBody: reads and checks what a device sends to /v1/sync before anything of it is stored: a body
// refused in part is refused whole, with the error code the device logs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/ServiceStore.h"

inline constexpr std::size_t kMaxChangesPerSync = 500;

// The error code ("bad_json", "bad_field", "bad_frontier", "bad_date", "too_many_changes",
// "implausible_change"), or nothing when `push` was filled.
std::optional<std::string> readSyncBody(std::string_view body, SyncPush& push);

// The largest |amount| one change of `kind` may have, or 0 for a kind that does not exist.
int64_t changeLimit(std::string_view kind);

// A calendar date written YYYY-MM-DD between the years 2000 and 2199.
bool isDate(std::string_view text);
