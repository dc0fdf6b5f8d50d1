#include "design/DesignModule.h"
