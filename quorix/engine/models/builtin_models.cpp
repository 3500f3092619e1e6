#include "engine/models/builtin_models.h"
