#pragma once

// Data blocks belong to the wire vocabulary in proto/; the bus reaches them here.
#include "proto/Block.h"
