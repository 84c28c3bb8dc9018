#pragma once
// Everything a window needs: the form, its controls and control arrays, the key codes and the
// application that owns the forms.

#include "ui/application.h"
#include "ui/bars.h"
#include "ui/buttons.h"
#include "ui/colors.h"
#include "ui/combo_box.h"
#include "ui/control.h"
#include "ui/control_array.h"
#include "ui/form.h"
#include "ui/image_list.h"
#include "ui/key_codes.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/picture_box.h"
#include "ui/text_box.h"
#include "ui/timer.h"
#include "ui/toolbar.h"
