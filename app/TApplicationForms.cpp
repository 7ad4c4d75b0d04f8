#include "TApplicationForms.h"

TApplicationForms::TApplicationForms()
    : Main(), KalForm(&Main), PrintForm(&Main), ViewPicForm(&Main) {
  Main.SetSecondaryForms(&KalForm, &PrintForm, &ViewPicForm);
}
