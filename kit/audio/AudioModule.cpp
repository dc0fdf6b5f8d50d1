#include "audio/AudioModule.h"
