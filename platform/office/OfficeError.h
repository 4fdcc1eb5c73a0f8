#pragma once
// A failed office call as a back end reports it, and the status codes the
// back ends use. The codes are the automation ones, so that a failure reads
// the same whichever office answered.
#include <QString>
#include <cstdint>

struct OfficeError {
    std::uint32_t Status;
    // The office's own description, or ours; empty when there is none.
    QString Description;
};

namespace OfficeStatus {
inline constexpr std::uint32_t Failed = 0x80004005;         // E_FAIL
inline constexpr std::uint32_t NoInterface = 0x80004002;    // E_NOINTERFACE
inline constexpr std::uint32_t TypeMismatch = 0x80020005;   // DISP_E_TYPEMISMATCH
inline constexpr std::uint32_t TimedOut = 0x800705B4;       // HRESULT of ERROR_TIMEOUT
inline constexpr std::uint32_t Disconnected = 0x80010108;   // RPC_E_DISCONNECTED
inline constexpr std::uint32_t AccessDenied = 0x80070005;   // E_ACCESSDENIED
} // namespace OfficeStatus
