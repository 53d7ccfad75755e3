// Stands in for the "source-map" package in the worker's build: the template
// compiler asks for it only to map compiled templates back to their sources,
// which the model never does, and uses its own small stand-in without it.
export default {};
