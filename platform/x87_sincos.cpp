// The clock's sine and cosine in the 32-bit program: one x87 FSINCOS, each
// result rounded to a double as it is stored. The C library's sincos runs
// the same instruction for such angles, but brings an unwind table of its
// own (a section, 512 bytes of the file) that a program without exceptions
// never reads. The clock's angles are a few turns at most, far inside the
// instruction's range (|x| < 2^63), so no reduction is needed here.
extern "C" void sincos(double x, double* sine, double* cosine) {
    long double s = x;
    long double c;
    // FSINCOS leaves the cosine on top of the stack and the sine beneath.
    asm("fsincos" : "=t"(c), "=u"(s) : "0"(s));
    *sine = static_cast<double>(s);
    *cosine = static_cast<double>(c);
}
