use crate::Reflect;

/// A transparent wrapper through which a type of another crate is
/// reflected: the conversions between the wrapper and the remote value.
pub trait ReflectRemote: Reflect {
    type Remote;

    fn as_remote(&self) -> &Self::Remote;
    fn as_remote_mut(&mut self) -> &mut Self::Remote;
    fn into_remote(self) -> Self::Remote;

    fn as_wrapper(remote: &Self::Remote) -> &Self;
    fn as_wrapper_mut(remote: &mut Self::Remote) -> &mut Self;
    fn into_wrapper(remote: Self::Remote) -> Self;
}
