extends Spatial

var acc = 0.0

func _process(delta):
	acc += delta
	translation += Vector3(delta, 0, 0)
