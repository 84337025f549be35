"""How far each pixel of a mask lies from the nearest pixel outside it, measured on the screen
the picture is stretched over, so a page can be checked in millimetres under a finger."""

FAR = 1e20


def squared_distances(inside, width, height, scale_x=1.0, scale_y=1.0):
    """Squared distance, in screen pixels (page pixel x scale), from each pixel where inside
    is true to the nearest pixel where it is false; 0 outside. The exact Euclidean transform
    of Felzenszwalb and Huttenlocher, one pass down the columns and one along the rows."""
    grid = [0.0 if not v else FAR for v in inside]
    for x in range(width):
        grid[x::width] = lower_envelope(grid[x::width], scale_y * scale_y)
    for y in range(height):
        grid[y * width:(y + 1) * width] = lower_envelope(grid[y * width:(y + 1) * width], scale_x * scale_x)
    return grid


def lower_envelope(f, weight):
    """min over q of f[q] + weight * (p - q)^2 for every p, by the parabolas' lower envelope."""
    n = len(f)
    sources = [q for q in range(n) if f[q] < FAR]
    if not sources:
        return f
    vertices, bounds = [sources[0]], [-FAR]
    for q in sources[1:]:
        lift = f[q] + weight * q * q
        while True:
            v = vertices[-1]
            s = (lift - f[v] - weight * v * v) / (2 * weight * (q - v))
            if s > bounds[-1]:
                break
            vertices.pop()
            bounds.pop()
        vertices.append(q)
        bounds.append(s)
    out, k, last = [0.0] * n, 0, len(vertices) - 1
    for p in range(n):
        while k < last and bounds[k + 1] < p:
            k += 1
        v = vertices[k]
        out[p] = f[v] + weight * (p - v) * (p - v)
    return out
