#include "data/DataModule.h"
