#pragma once

// The invitation record belongs to the wire vocabulary in proto/; the bus reaches it here.
#include "proto/Invitation.h"
