#pragma once
// Everything for asynchronous game code.
#include "Engine/Async/Awaitables.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/CompletionSource.h"
#include "Engine/Async/Task.h"
