#pragma once

// The data layouts belong to the wire vocabulary in proto/; the bus reaches them here.
#include "proto/Layouts.h"
