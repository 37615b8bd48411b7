// Shadow map pass: the depth is all that is written.
void main() {}
