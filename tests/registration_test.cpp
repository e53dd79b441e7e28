// Which of several registrations is called.

#include "support/bridge.h"

namespace {

std::string calls;

template <char name>
void MORV_CALLBACK handler(int32_t key, int32_t) {
    // Writes the letter and then the key, so b called with the key -1 adds "b-1".
    calls += name + std::to_string(key);
}

constexpr MORV_InviteClosedHandler a = handler<'a'>;
constexpr MORV_InviteClosedHandler b = handler<'b'>;

using Registration = Bridge;

TEST_F(Registration, OnlyTheHandlerUnderTheSmallestKeyIsCalled) {
    const struct {
        const char* name;
        // The pairs are applied in order. A null function is kept as an entry: after {a, 1}, {b,
        // 2}, {nullptr, 1} the key 1 is still the smallest, so b is not called either.
        std::vector<std::pair<MORV_InviteClosedHandler, int32_t>> registrations;
        const char* called;
    } cases[] = {
        {"none", {}, ""},
        {"same key replaces", {{a, 5}, {b, 5}}, "b5"},
        {"larger key is never called", {{a, 5}, {b, 6}}, "a5"},
        {"smaller key takes over, signed", {{a, 0}, {b, -1}}, "b-1"},
        {"null under the smallest key drops", {{a, 5}, {nullptr, -7}}, ""},
        {"null does not remove its key", {{a, 1}, {b, 2}, {nullptr, 1}}, ""},
        {"null under a larger key is harmless", {{a, 1}, {nullptr, 2}}, "a1"},
        {"null can be replaced", {{nullptr, 1}, {a, 1}}, "a1"},
    };
    for (const auto& [name, registrations, called] : cases) {
        // Registrations stay with their handle, so each case starts with a new one.
        release();
        handle = MORV_createSIPCallbackHandle();
        calls.clear();
        for (const auto& [function, key] : registrations) {
            MORV_setInviteClosedHandler(handle, function, key);
        }
        roundTrip(coreCreateCommand(kInviteClosed));
        // The hand-back that roundTrip awaits comes after the handler, so `calls` is complete
        // here.
        EXPECT_EQ(calls, called) << name;
    }
}

TEST_F(Registration, ANullHandleIsIgnored) {
    calls.clear();
    MORV_setInviteClosedHandler(nullptr, a, 1);
    MORV_releaseSIPCallbackHandle(nullptr);
    // The fixture's own handle has no handler, so this event also shows that the null registration
    // did not land there.
    roundTrip(coreCreateCommand(kInviteClosed));
    EXPECT_EQ(calls, "");
}

}  // namespace
