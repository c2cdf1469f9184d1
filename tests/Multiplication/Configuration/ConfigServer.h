#pragma once
// The local HTTP server (cpp-httplib on 127.0.0.1) that serves the remote
// configuration in these tests, so that every fetch crosses a real socket.
#include "tests/Engine/Services/LoopbackServer.h"

namespace Hollowpine::Tests {
using ConfigServer = Engine::Testing::LoopbackServer;
} // namespace Hollowpine::Tests
