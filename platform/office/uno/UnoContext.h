#pragma once
// The UNO client context of this process, bootstrapped on first use.
#include <com/sun/star/uno/XComponentContext.hpp>

// Throws OfficeError when the UNO runtime cannot be bootstrapped.
css::uno::Reference<css::uno::XComponentContext> UnoClientContext();
