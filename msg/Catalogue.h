#pragma once

// The message catalogue belongs to the wire vocabulary in proto/; the bus reaches it here.
#include "proto/Catalogue.h"
