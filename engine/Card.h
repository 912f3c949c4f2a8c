#pragma once

// Cards belong to the wire vocabulary in proto/; the engine's code reaches them here.
#include "proto/Card.h"
