#include "reader/ReaderModule.h"
