/*
 * Writes a ComValue into a VARIANT without clearing what was there; a string becomes a new BSTR
 * that the VARIANT owns until VariantClear.
 */
#include "platform/office/com/ComValue.h"
#include <oleauto.h>

void AssignVariant(VARIANT &target, const ComValue &value)
{
    if (const bool *flag = std::get_if<bool>(&value)) {
        target.vt = VT_BOOL;
        // Automation's true is -1, not 1, so the bool cannot be assigned directly.
        target.boolVal = *flag ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (const std::wstring *text = std::get_if<std::wstring>(&value)) {
        target.vt = VT_BSTR;
        target.bstrVal = SysAllocStringLen(text->data(), static_cast<UINT>(text->size()));
    } else {
        // The automation marker of an optional parameter not given.
        target.vt = VT_ERROR;
        target.scode = DISP_E_PARAMNOTFOUND;
    }
}
